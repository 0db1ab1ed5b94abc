"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import Link from "next/link";
import { useRouter, useSearchParams } from "next/navigation";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  DateInput,
  ErrorState,
  Dialog,
  EmptyState,
  Field,
  FormDialog,
  Input,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  todayIso,
  QueryError,
  useBusyAction,
  useFormState,
} from "@/frame/ui";
import { formatIsoJalali, jalaliYear, JALALI_MONTHS, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { EmployeeForm, type Employee } from "@/shared/lookups";
import { EMPLOYEES_KEY } from "../keys";
import { currentPeriod, LoansTable, periodLabel, runKindLabel, type Loan } from "./vocabulary";
import { LOANS_KEY, contractDefaultsQuery, employeeFileQuery, payrollKeys } from "./queries";

export const CONTRACT_KINDS = Object.freeze({ permanent: "دائم", "fixed-term": "موقت", "part-time": "پاره‌وقت" });
export type ContractKind = keyof typeof CONTRACT_KINDS;

export interface Allowance {
  title: string;
  amount: string;
  insurable: boolean;
  taxable: boolean;
}
export interface Contract {
  id: string;
  number: number | string;
  kind: string;
  startsAt: string;
  dailyWage: string;
  housing: string;
  bon: string;
  allowances: Allowance[];
}
export interface EmployeeFile extends Employee {
  status: string;
  endDate: string | null;
  payable: string;
  contracts: Contract[];
  loans: Loan[];
  slips: { id: string; run: { year: number; month: number; kind: string }; workDays: number; gross: string; deductions: string; net: string }[];
}

export const employeeFileKey = payrollKeys.employeeFile;
const dash = (v: string | null | undefined) => (v ? v : "—");
const jalaliOrDash = (v: string | null | undefined) => (v ? formatIsoJalali(v.slice(0, 10)) : "—");

export function EmployeePage() {
  const id = useSearchParams().get("id") ?? "";
  const { can } = useSession();
  const qc = useQueryClient();
  const q = useQuery({ ...employeeFileQuery(id), enabled: !!id });
  const [dialog, setDialog] = useState<null | "edit" | "loan" | "settle" | "contract">(null);
  const close = () => setDialog(null);
  const refresh = () => qc.invalidateQueries({ queryKey: payrollKeys.employees });
  const e = q.data;

  // Reached without a person (an old bookmark, a link cut short): nothing is asked, so say so and lead back.
  if (!id)
    return (
      <Card>
        <EmptyState
          title="کارمندی انتخاب نشده"
          description="پرونده هر کارمند از فهرست کارکنان باز می‌شود."
          action={
            <Link
              href="/payroll"
              className="inline-flex h-11 items-center rounded-lg bg-[var(--kelvaro-primary)] px-4 text-[var(--kelvaro-primary-fg)] hover:opacity-90"
            >
              فهرست کارکنان
            </Link>
          }
        />
      </Card>
    );
  if (q.isError) return <QueryError query={q} />;
  if (!e) return <LoadingState />;

  const active = e.status === "active";
  const manage = active && can("payroll.manage");
  const name = `${e.firstName} ${e.lastName}`;
  const marital = (e.married ? "متأهل" : "مجرد") + (e.children > 0 ? `، ${toPersianDigits(e.children)} فرزند` : "");

  return (
    <div>
      <PageHeader
        title={name}
        description={active ? (e.jobTitle ?? "") : `ترک کار از ${jalaliOrDash(e.endDate)}`}
        actions={
          manage && (
            <div className="flex flex-wrap gap-2">
              <Button variant="outline" onClick={() => setDialog("edit")}>
                ویرایش پرونده
              </Button>
              <Button variant="outline" onClick={() => setDialog("loan")}>
                وام / مساعده
              </Button>
              {can("payroll.run") && (
                <Button variant="outline" onClick={() => setDialog("settle")}>
                  تسویه حساب
                </Button>
              )}
              <Button onClick={() => setDialog("contract")}>حکم جدید</Button>
            </div>
          )
        }
      />
      <Card title="مشخصات" className="mb-4">
        <dl className="grid gap-x-6 gap-y-2 text-sm sm:grid-cols-2 lg:grid-cols-3">
          {(
            [
              ["کد پرسنلی", e.code ? <Code>{e.code}</Code> : "—"],
              ["کد ملی", e.nationalId ? <Code>{e.nationalId}</Code> : "—"],
              ["نام پدر", dash(e.fatherName)],
              ["سمت", dash(e.jobTitle)],
              ["تاریخ استخدام", jalaliOrDash(e.hireDate)],
              ["شماره بیمه", e.insuranceNo ? <Code>{e.insuranceNo}</Code> : "—"],
              ["وضعیت تأهل", marital],
              ["شبا", e.sheba ? <Code>{e.sheba}</Code> : "—"],
              ["مانده مرخصی", `${toPersianDigits(e.leaveBalance ?? 0)} روز`],
              ["موبایل", e.mobile ? <Code kind="phone">{e.mobile}</Code> : "—"],
            ] as const
          ).map(([label, value]) => (
            <div key={label} className="flex gap-2">
              <dt className="text-gray-500">{label}:</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        <p className="mt-3 font-bold">
          مانده حقوق پرداختنی: <Money value={e.payable} />
        </p>
      </Card>
      <Card title="احکام حقوقی" className="mb-4">
        {e.contracts.length === 0 ? (
          <div className="py-4 text-center text-sm text-gray-500">
            <p className="font-bold">حکمی ثبت نشده</p>
            <p>بدون حکم، حقوق این کارمند محاسبه نمی‌شود</p>
          </div>
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>نوع</Th>
                <Th>از تاریخ</Th>
                <Th>مزد روزانه</Th>
                <Th>حق مسکن</Th>
                <Th>بن</Th>
                <Th>سایر مزایا</Th>
              </tr>
            </thead>
            <tbody>
              {e.contracts.map((c) => (
                <tr key={c.id}>
                  <Td>{toPersianDigits(c.number)}</Td>
                  <Td>{CONTRACT_KINDS[c.kind as ContractKind] ?? c.kind}</Td>
                  <Td>{jalaliOrDash(c.startsAt)}</Td>
                  <Td><Money value={c.dailyWage} /></Td>
                  <Td><Money value={c.housing} /></Td>
                  <Td><Money value={c.bon} /></Td>
                  <Td>{c.allowances.length ? c.allowances.map((a) => a.title).join("، ") : "—"}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </Card>
      <Card title="وام و مساعده" className="mb-4">
        {e.loans.length === 0 ? (
          <p className="py-4 text-center text-sm text-gray-500">وامی ثبت نشده</p>
        ) : (
          <LoansTable loans={e.loans} canVoid={manage} refreshKey={payrollKeys.employees} />
        )}
      </Card>
      <Card title="فیش‌های حقوقی">
        {e.slips.length === 0 ? (
          <p className="py-4 text-center text-sm text-gray-500">هنوز فیشی صادر نشده</p>
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>دوره</Th>
                <Th>نوع</Th>
                <Th>کارکرد</Th>
                <Th>ناخالص</Th>
                <Th>کسورات</Th>
                <Th>خالص</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {e.slips.map((s) => (
                <tr key={s.id}>
                  <Td>{periodLabel(s.run.year, s.run.month)}</Td>
                  <Td>{runKindLabel(s.run.kind)}</Td>
                  <Td>{toPersianDigits(s.workDays)}</Td>
                  <Td><Money value={s.gross} /></Td>
                  <Td><Money value={s.deductions} /></Td>
                  <Td><Money value={s.net} /></Td>
                  <Td>
                    <a className="text-blue-700 hover:underline dark:text-blue-300" href={`/print/payslip?id=${s.id}`} target="_blank" rel="noreferrer">
                      فیش
                    </a>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </Card>
      {dialog === "edit" && <EmployeeForm employee={e} onClose={close} onSaved={() => void refresh()} />}
      {dialog === "contract" && <ContractDialog employee={e} onClose={close} onSaved={refresh} />}
      {dialog === "loan" && <LoanDialog employee={e} onClose={close} onSaved={refresh} />}
      {dialog === "settle" && <SettleDialog employee={e} onClose={close} />}
    </div>
  );
}

interface AllowanceRow {
  title: string;
  amount: bigint | null;
  insurable: boolean;
  taxable: boolean;
}
const big = (v: string | null | undefined) => BigInt(v || "0");

/** The body of a new employment order; allowances without a title or an amount are left out. */
export function contractBody(f: {
  kind: string;
  startsAt: IsoDate;
  endsAt: IsoDate | null;
  dailyWage: bigint | null;
  housing: bigint | null;
  bon: bigint | null;
  allowances: readonly AllowanceRow[];
}) {
  return {
    kind: f.kind,
    startsAt: f.startsAt,
    endsAt: f.endsAt,
    dailyWage: (f.dailyWage ?? 0n).toString(),
    housing: (f.housing ?? 0n).toString(),
    bon: (f.bon ?? 0n).toString(),
    notes: "",
    allowances: f.allowances
      .filter((a) => a.title.trim() !== "" && a.amount !== null && a.amount !== 0n)
      .map((a) => ({ title: a.title.trim(), amount: a.amount!.toString(), insurable: a.insurable, taxable: a.taxable })),
  };
}

function ContractDialog({ employee, onClose, onSaved }: { employee: EmployeeFile; onClose: () => void; onSaved: () => Promise<void> }) {
  // A new order starts from the first one of the file.
  const from = employee.contracts[0];
  const [kind, setKind] = useState<string>(from?.kind ?? "fixed-term");
  const [startsAt, setStartsAt] = useState<IsoDate>(todayIso());
  const [endsAt, setEndsAt] = useState<IsoDate | null>(null);
  const [dailyWage, setDailyWage] = useState<bigint | null>(from ? big(from.dailyWage) : null);
  const [housing, setHousing] = useState<bigint | null>(from ? big(from.housing) : null);
  const [bon, setBon] = useState<bigint | null>(from ? big(from.bon) : null);
  const [rows, setRows] = useState<AllowanceRow[]>(
    () => from?.allowances.map((a) => ({ title: a.title, amount: big(a.amount), insurable: a.insurable, taxable: a.taxable })) ?? [],
  );
  const year = jalaliYear(startsAt);
  const defaults = useQuery(contractDefaultsQuery(year));
  const fill = () => {
    if (!defaults.data) return;
    setDailyWage(big(defaults.data.dailyWage));
    setHousing(big(defaults.data.housing));
    setBon(big(defaults.data.bon));
  };
  const setRow = (i: number, row: Partial<AllowanceRow>) => setRows((rs) => rs.map((r, j) => (j === i ? { ...r, ...row } : r)));
  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="حکم حقوقی جدید"
      submitLabel="ثبت حکم"
      submitDisabled={!dailyWage}
      successMessage="حکم ثبت شد"
      onSubmit={async () => {
        await apiRequest(`/payroll/employees/${employee.id}/contracts`, {
          method: "POST",
          body: contractBody({ kind, startsAt, endsAt, dailyWage, housing, bon, allowances: rows }),
        });
        await onSaved();
      }}
    >
      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="نوع قرارداد">
          <Select aria-label="نوع قرارداد" value={kind} onChange={(ev) => setKind(ev.target.value)}>
            {Object.entries(CONTRACT_KINDS).map(([k, label]) => (
              <option key={k} value={k}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="اجرا از تاریخ">
          <DateInput aria-label="اجرا از تاریخ" value={startsAt} onValueChange={(v) => v && setStartsAt(v)} />
        </Field>
        <Field label="پایان قرارداد">
          <DateInput aria-label="پایان قرارداد" value={endsAt} onValueChange={setEndsAt} />
        </Field>
        <Field label="مزد روزانه">
          <MoneyInput aria-label="مزد روزانه" value={dailyWage} onValueChange={setDailyWage} />
        </Field>
        <Field label="حق مسکن ماهانه">
          <MoneyInput aria-label="حق مسکن ماهانه" value={housing} onValueChange={setHousing} />
        </Field>
        <Field label="بن خواربار ماهانه">
          <MoneyInput aria-label="بن خواربار ماهانه" value={bon} onValueChange={setBon} />
        </Field>
      </div>
      <Button className="w-fit" variant="outline" size="sm" disabled={!defaults.data} onClick={fill}>
        {`پر کردن با حداقل‌های قانونی سال ${toPersianDigits(year)}`}
      </Button>
      <h3 className="mt-1 font-bold">سایر مزایای ثابت ماهانه</h3>
      <div className="space-y-2">
        {rows.map((r, i) => (
          <div key={i} className="flex flex-wrap items-end gap-2">
            <Field label="عنوان">
              <Input aria-label={`عنوان ${toPersianDigits(i + 1)}`} value={r.title} onChange={(ev) => setRow(i, { title: ev.target.value })} />
            </Field>
            <Field label="مبلغ">
              <MoneyInput aria-label={`مبلغ ${toPersianDigits(i + 1)}`} value={r.amount} onValueChange={(v) => setRow(i, { amount: v })} />
            </Field>
            <label className="flex items-center gap-1 text-sm">
              <input type="checkbox" checked={r.insurable} onChange={(ev) => setRow(i, { insurable: ev.target.checked })} />
              مشمول بیمه
            </label>
            <label className="flex items-center gap-1 text-sm">
              <input type="checkbox" checked={r.taxable} onChange={(ev) => setRow(i, { taxable: ev.target.checked })} />
              مشمول مالیات
            </label>
            <Button variant="ghost" size="sm" onClick={() => setRows((rs) => rs.filter((_, j) => j !== i))}>
              حذف
            </Button>
          </div>
        ))}
      </div>
      <Button
        className="w-fit"
        variant="outline"
        size="sm"
        onClick={() => setRows((rs) => [...rs, { title: "", amount: null, insurable: true, taxable: true }])}
      >
        + مزایای جدید
      </Button>
    </FormDialog>
  );
}

/** The instalment count typed for a loan: a whole number from 1 to 120. */
function readInstallments(text: string): number | string {
  const r = readTypedNumber(text, "count");
  if (!r.ok) return r.error;
  const n = Number(r.value ?? 0n);
  return n >= 1 && n <= 120 ? n : `تعداد اقساط از ${toPersianDigits(1)} تا ${toPersianDigits(120)} است`;
}

type LoanKind = "advance" | "loan";

function LoanDialog({ employee, onClose, onSaved }: { employee: EmployeeFile; onClose: () => void; onSaved: () => Promise<void> }) {
  const now = currentPeriod();
  const submission = useMoneySubmission();
  const form = useFormState({
    kind: "advance" as LoanKind,
    date: todayIso() as IsoDate | null,
    amount: null as bigint | null,
    installments: "1",
    startMonth: String(now.month),
    payNow: true,
  });
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const { kind, date, amount, payNow } = form.values;
  // An advance is taken back at once, whatever count was typed for a loan.
  const installments = kind === "advance" ? 1 : readInstallments(form.values.installments);
  const ready = !!date && !!amount && amount > 0n && typeof installments === "number" && (!payNow || isPayoutComplete(source));
  const close = () => {
    submission.reset();
    onClose();
  };
  return (
    <FormDialog
      open
      onClose={close}
      title={`وام / مساعده ${employee.firstName} ${employee.lastName}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage="ثبت شد"
      form={form}
      fields={[
        {
          kind: "custom",
          key: "kind",
          render: (f) => (
            <Field label="نوع">
              <Select
                value={f.values.kind}
                onChange={(ev) => {
                  const k = ev.target.value as LoanKind;
                  f.patch(k === "advance" ? { kind: k, installments: "1" } : { kind: k });
                }}
              >
                <option value="advance">مساعده (کسر یکجا)</option>
                <option value="loan">وام (اقساطی)</option>
              </Select>
            </Field>
          ),
        },
        { kind: "date", name: "date", label: "تاریخ" },
        { kind: "money", name: "amount", label: "مبلغ" },
        {
          kind: "custom",
          key: "installments",
          hidden: kind !== "loan",
          render: (f) => (
            <Field label="تعداد اقساط" error={typeof installments === "string" ? installments : undefined}>
              <NumberInput rule="count" text={f.values.installments} onTextChange={(t) => f.set("installments", t)} />
            </Field>
          ),
        },
        {
          kind: "select",
          name: "startMonth",
          label: "شروع کسر از ماه",
          options: JALALI_MONTHS.map((_, i) => ({ value: String(i + 1), label: periodLabel(now.year, i + 1) })),
        },
        { kind: "check", name: "payNow", label: "پرداخت همزمان از صندوق/بانک" },
      ]}
      onSubmit={async (v) => {
        const body = {
          employeeId: employee.id,
          kind: v.kind,
          date: v.date,
          amount: v.amount!.toString(),
          installments,
          startYear: now.year,
          startMonth: Number(v.startMonth),
          notes: "",
          payment: v.payNow ? payoutFields(source) : null,
        };
        // Money paid out at once carries one key, made at the first press and kept across retries.
        if (v.payNow) await submission.attempt({ path: "/payroll/loans", body }, sendKeyed);
        else await apiRequest("/payroll/loans", { method: "POST", body });
        await onSaved();
      }}
    >
      {payNow && <PayoutSourcePicker value={source} onChange={setSource} />}
    </FormDialog>
  );
}

function SettleDialog({ employee, onClose }: { employee: EmployeeFile; onClose: () => void }) {
  const router = useRouter();
  const qc = useQueryClient();
  const form = useFormState({ endDate: todayIso() as IsoDate | null });
  return (
    <FormDialog
      open
      onClose={onClose}
      title="تسویه حساب پایان کار"
      submitLabel="ثبت تسویه"
      submitDisabled={!form.values.endDate}
      successMessage="تسویه حساب ثبت شد"
      form={form}
      fields={[{ kind: "date", name: "endDate", label: "آخرین روز کار" }]}
      onSubmit={async ({ endDate }) => {
        const run = await apiRequest<{ id: string }>(`/payroll/employees/${employee.id}/settle`, { method: "POST", body: { endDate } });
        await qc.invalidateQueries({ queryKey: [EMPLOYEES_KEY] });
        await qc.invalidateQueries({ queryKey: [LOANS_KEY] });
        router.push(`/payroll/run?id=${run.id}`);
      }}
    >
      <ul className="list-disc space-y-1 pr-5 text-sm">
        <li>حقوق ماه آخر را قبل از تسویه در «لیست حقوق» ثبت کنید.</li>
        <li>{`حق سنوات (یک ماه مزد برای هر سال کار) از محل ذخیره سنوات، و بازخرید ${toPersianDigits(employee.leaveBalance ?? 0)} روز مرخصی محاسبه می‌شود.`}</li>
        <li>مانده وام‌ها و مساعده‌ها از مبلغ تسویه کسر و کارمند غیرفعال می‌شود.</li>
      </ul>
    </FormDialog>
  );
}

"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter } from "next/navigation";
import { apiRequest } from "@/frame/api";
import {
  Button,
  DateInput,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  todayIso,
  useFormState,
} from "@/frame/ui";
import { jalaliYear, JALALI_MONTHS, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { EMPLOYEES_KEY } from "../keys";
import { currentPeriod, periodLabel } from "./vocabulary";
import { LOANS_KEY, contractDefaultsQuery } from "./queries";
import { CONTRACT_KINDS, contractBody, type AllowanceRow, type EmployeeFile } from "./employee";

const big = (v: string | null | undefined) => BigInt(v || "0");

export function ContractDialog({ employee, onClose, onSaved }: { employee: EmployeeFile; onClose: () => void; onSaved: () => Promise<void> }) {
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
      missing={[!dailyWage && "مزد روزانه"]}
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

export function LoanDialog({ employee, onClose, onSaved }: { employee: EmployeeFile; onClose: () => void; onSaved: () => Promise<void> }) {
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
      missing={[!date && "تاریخ", !amount && "مبلغ", payNow && payoutMissing(source)]}
      submitDisabledReason={
        amount !== null && amount <= 0n
          ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
          : typeof installments === "string"
            ? { text: "«تعداد اقساط» را اصلاح کنید", field: "تعداد اقساط" }
            : undefined
      }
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

export function SettleDialog({ employee, onClose }: { employee: EmployeeFile; onClose: () => void }) {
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
      missing={[!form.values.endDate && "آخرین روز کار"]}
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

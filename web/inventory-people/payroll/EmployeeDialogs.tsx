"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter } from "next/navigation";
import {
  Button,
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  Select,
  todayIso,
  useFormState,
  Check,
} from "@/frame/ui";
import { jalaliYear, JALALI_MONTHS, readTypedNumber, toPersianDigits, type IsoDate, serviceRialOrZero } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { currentPeriod, periodLabel } from "./vocabulary";
import { addContract, contractDefaultsQuery, createLoan, loanRequest, settleEmployee, type LoanBody } from "./queries";
import { CONTRACT_KINDS, contractBody, type AllowanceRow, type EmployeeFile } from "./employee";

const big = (v: string | null | undefined) => serviceRialOrZero(v);

export function ContractDialog({ employee, onClose, onSaved }: { employee: EmployeeFile; onClose: () => void; onSaved: () => Promise<void> }) {
  // A new order starts from the first one of the file.
  const from = employee.contracts[0];
  const form = useFormState(() => ({
    kind: from?.kind ?? "fixed-term",
    startsAt: todayIso() as IsoDate,
    endsAt: null as IsoDate | null,
    dailyWage: from ? big(from.dailyWage) : (null as bigint | null),
    housing: from ? big(from.housing) : (null as bigint | null),
    bon: from ? big(from.bon) : (null as bigint | null),
  }));
  const { startsAt, dailyWage } = form.values;
  const [rows, setRows] = useState<AllowanceRow[]>(
    () => from?.allowances.map((a) => ({ title: a.title, amount: big(a.amount), insurable: a.insurable, taxable: a.taxable })) ?? [],
  );
  const year = jalaliYear(startsAt);
  const defaults = useQuery(contractDefaultsQuery(year));
  const fill = () => {
    if (!defaults.data) return;
    form.patch({ dailyWage: big(defaults.data.dailyWage), housing: big(defaults.data.housing), bon: big(defaults.data.bon) });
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
      form={form}
      columns={3}
      fields={[
        { kind: "select", name: "kind", label: "نوع قرارداد", options: Object.entries(CONTRACT_KINDS).map(([value, label]) => ({ value, label })) },
        {
          // The start cannot be cleared: the year's legal minimums are read by it.
          kind: "custom",
          key: "startsAt",
          render: (f) => (
            <Field label="اجرا از تاریخ">
              <DateInput aria-label="اجرا از تاریخ" value={f.values.startsAt} onValueChange={(v) => v && f.set("startsAt", v)} />
            </Field>
          ),
        },
        { kind: "date", name: "endsAt", label: "پایان قرارداد" },
        { kind: "money", name: "dailyWage", label: "مزد روزانه" },
        { kind: "money", name: "housing", label: "حق مسکن ماهانه" },
        { kind: "money", name: "bon", label: "بن خواربار ماهانه" },
      ]}
      onSubmit={async (v) => {
        await addContract(
          employee.id,
          contractBody({ kind: v.kind, startsAt: v.startsAt, endsAt: v.endsAt, dailyWage: v.dailyWage, housing: v.housing, bon: v.bon, allowances: rows }),
        );
        await onSaved();
      }}
    >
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
            <Check className="flex items-center gap-1 text-sm" label="مشمول بیمه" checked={r.insurable} onCheckedChange={(on) => setRow(i, { insurable: on })} />
            <Check className="flex items-center gap-1 text-sm" label="مشمول مالیات" checked={r.taxable} onCheckedChange={(on) => setRow(i, { taxable: on })} />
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
        { kind: "date", name: "date", label: "تاریخ", keep: true },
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
        const body: LoanBody = {
          employeeId: employee.id,
          kind: v.kind,
          date: v.date,
          amount: v.amount!.toString(),
          // The action is shut until the count reads as a number.
          installments: installments as number,
          startYear: now.year,
          startMonth: Number(v.startMonth),
          notes: "",
          payment: v.payNow ? payoutFields(source) : null,
        };
        // Money paid out at once carries one key, made at the first press and kept across retries.
        if (v.payNow) await submission.attempt(loanRequest(body), sendKeyed);
        else await createLoan(body);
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
      fields={[{ kind: "date", name: "endDate", label: "آخرین روز کار", keep: true }]}
      onSubmit={async ({ endDate }) => {
        const run = await settleEmployee(qc, employee.id, endDate);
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

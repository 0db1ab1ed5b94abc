"use client";

import { useLayoutEffect, useRef, useState, type ComponentProps } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { CodeInput, DateInput, Field, FormDialog, Input, MoneyInput, Select, todayIso } from "@/frame/ui";
import { bpToPercentText, divRound, readTypedNumber, scaledToText, toPersianDigits, type IsoDate } from "@/framework/value";
import type { Employee } from "../lookups/lookups";
import { employeeKeys } from "./queries";

export interface EmployeeFormProps {
  /** The employee to edit; null for a new one. */
  employee: Employee | null;
  onClose: () => void;
  onSaved: (employee: Employee) => void;
}

type Reading = { value: number } | { error: string };

/** A rule of one number box: fraction digits, sign, range and step, read through the value kit. */
interface NumberRule {
  decimals: number;
  allowNegative?: boolean;
  min?: number;
  max?: number;
  /** The value must be a multiple of this many units of the last fraction digit. */
  stepUnits?: bigint;
  stepText?: string;
}

/** Reads a number box; empty gives 0, a text that is no number (or out of the box's rule) is refused. */
export function readNumberBox(typed: string, rule: NumberRule): { scaled: bigint } | { error: string } {
  const r = readTypedNumber(typed, { decimals: rule.decimals, allowNegative: rule.allowNegative });
  if (!r.ok) return { error: r.error };
  const scaled = r.value ?? 0n;
  const unit = 10n ** BigInt(rule.decimals);
  if ((rule.min !== undefined && scaled < BigInt(rule.min) * unit) || (rule.max !== undefined && scaled > BigInt(rule.max) * unit)) {
    return {
      error:
        rule.max !== undefined
          ? `مقدار مجاز از ${toPersianDigits(rule.min ?? 0)} تا ${toPersianDigits(rule.max)} است`
          : `مقدار نباید کمتر از ${toPersianDigits(rule.min ?? 0)} باشد`,
    };
  }
  if (rule.stepUnits && scaled % rule.stepUnits !== 0n) return { error: `مقدار باید مضربی از ${rule.stepText} باشد` };
  return { scaled };
}

const PRIOR_DAYS: NumberRule = { decimals: 0, min: 0 };
const CHILDREN: NumberRule = { decimals: 0, min: 0, max: 20 };
/** Percentages are read to 4 decimals; the rate is rounded to whole basis points. */
const COMMISSION: NumberRule = { decimals: 4, min: 0, max: 100 };
const LEAVE: NumberRule = { decimals: 1, allowNegative: true, stepUnits: 5n, stepText: "۰٫۵" };

function asNumber(reading: { scaled: bigint } | { error: string }, decimals: number): Reading {
  return "error" in reading ? reading : { value: Number(scaledToText(reading.scaled, decimals)) };
}

/** percentage × 100, half away from zero: 2.5 % → 250, 0.15 % → 15. */
export function percentToBp(scaled4: bigint): number {
  return Number(divRound(scaled4, 100n, "half-up"));
}


/** A number box of the form: Persian digits accepted; a refused text blocks the form and says why. */
function NumberBox({ error, ...rest }: { error: string | null } & ComponentProps<"input">) {
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    ref.current?.setCustomValidity(error ?? "");
  }, [error]);
  return (
    <>
      <Input ref={ref} dir="ltr" inputMode="decimal" className="text-left" aria-invalid={error ? true : undefined} {...rest} />
      {error && <span className="text-xs text-red-600 dark:text-red-400">{error}</span>}
    </>
  );
}

const text = (value: string | null | undefined) => value ?? "";
const day = (value: string | null | undefined): IsoDate | null => (value ? value.slice(0, 10) : null);
const orNull = (value: string) => (value === "" ? null : value);

function amountOf(value: string | null | undefined): bigint {
  try {
    return BigInt(value ?? "0");
  } catch {
    return 0n;
  }
}

/** Creates or edits an employee's personnel file. */
export function EmployeeForm({ employee, onClose, onSaved }: EmployeeFormProps) {
  const queryClient = useQueryClient();
  const e = employee;
  const [firstName, setFirstName] = useState(text(e?.firstName));
  const [lastName, setLastName] = useState(text(e?.lastName));
  const [fatherName, setFatherName] = useState(text(e?.fatherName));
  const [nationalId, setNationalId] = useState(text(e?.nationalId));
  const [idNumber, setIdNumber] = useState(text(e?.idNumber));
  const [gender, setGender] = useState<"male" | "female">(e?.gender ?? "male");
  const [birthDate, setBirthDate] = useState<IsoDate | null>(day(e?.birthDate));
  const [birthPlace, setBirthPlace] = useState(text(e?.birthPlace));
  const [mobile, setMobile] = useState(text(e?.mobile));
  const [hireDate, setHireDate] = useState<IsoDate>(() => day(e?.hireDate) ?? todayIso());
  const [jobTitle, setJobTitle] = useState(text(e?.jobTitle));
  const [jobCode, setJobCode] = useState(text(e?.jobCode));
  const [insuranceNo, setInsuranceNo] = useState(text(e?.insuranceNo));
  const [priorDaysText, setPriorDaysText] = useState(String(e?.priorServiceDays ?? 0));
  const [childrenText, setChildrenText] = useState(String(e?.children ?? 0));
  const [bankName, setBankName] = useState(text(e?.bankName));
  const [sheba, setSheba] = useState(text(e?.sheba));
  const [cardNo, setCardNo] = useState(text(e?.cardNo));
  const [commissionText, setCommissionText] = useState(bpToPercentText(e?.commissionBp ?? 0));
  const [missionDaily, setMissionDaily] = useState<bigint | null>(e ? amountOf(e.missionDaily) : null);
  const [leaveText, setLeaveText] = useState(String(e?.leaveBalance ?? 0));
  const [married, setMarried] = useState(e?.married ?? false);
  const [insured, setInsured] = useState(e?.insured ?? true);
  const [taxExempt, setTaxExempt] = useState(e?.taxExempt ?? false);

  const priorDays = asNumber(readNumberBox(priorDaysText, PRIOR_DAYS), 0);
  const children = asNumber(readNumberBox(childrenText, CHILDREN), 0);
  const commission = readNumberBox(commissionText, COMMISSION);
  const leave = asNumber(readNumberBox(leaveText, LEAVE), 1);
  const errorOf = (r: object) => ("error" in r ? (r as { error: string }).error : null);

  const namesGiven = firstName.trim() !== "" && lastName.trim() !== "";

  const save = async () => {
    if ("error" in priorDays || "error" in children || "error" in commission || "error" in leave) return false;
    const body = {
      firstName,
      lastName,
      fatherName,
      nationalId: orNull(nationalId),
      idNumber,
      gender,
      birthDate,
      birthPlace,
      mobile: orNull(mobile),
      hireDate,
      jobTitle,
      jobCode,
      insuranceNo,
      priorServiceDays: priorDays.value,
      children: children.value,
      bankName,
      sheba: orNull(sheba),
      cardNo: orNull(cardNo),
      commissionBp: percentToBp(commission.scaled),
      missionDaily: missionDaily ?? 0n,
      leaveBalance: leave.value,
      married,
      insured,
      taxExempt,
    };
    const saved = employee
      ? await apiRequest<Employee>(`/payroll/employees/${encodeURIComponent(employee.id)}`, { method: "PATCH", body })
      : await apiRequest<Employee>("/payroll/employees", { method: "POST", body });
    await Promise.all([
      queryClient.invalidateQueries({ queryKey: employeeKeys.all }),
    ]);
    onSaved(saved);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={employee ? `ویرایش ${employee.firstName} ${employee.lastName}` : "کارمند جدید"}
      submitDisabled={!namesGiven}
      successMessage={employee ? "پرونده ذخیره شد" : "کارمند ثبت شد"}
      onSubmit={save}
    >
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
        <Field label="نام">
          <Input value={firstName} onChange={(ev) => setFirstName(ev.target.value)} />
        </Field>
        <Field label="نام خانوادگی">
          <Input value={lastName} onChange={(ev) => setLastName(ev.target.value)} />
        </Field>
        <Field label="نام پدر">
          <Input value={fatherName} onChange={(ev) => setFatherName(ev.target.value)} />
        </Field>
        <Field label="کد ملی">
          <Input dir="ltr" inputMode="numeric" value={nationalId} onChange={(ev) => setNationalId(ev.target.value)} />
        </Field>
        <Field label="شماره شناسنامه">
          <Input dir="ltr" value={idNumber} onChange={(ev) => setIdNumber(ev.target.value)} />
        </Field>
        <Field label="جنسیت">
          <Select value={gender} onChange={(ev) => setGender(ev.target.value as "male" | "female")}>
            <option value="male">مرد</option>
            <option value="female">زن</option>
          </Select>
        </Field>
        <Field label="تاریخ تولد">
          <DateInput value={birthDate} onValueChange={setBirthDate} />
        </Field>
        <Field label="محل صدور/تولد">
          <Input value={birthPlace} onChange={(ev) => setBirthPlace(ev.target.value)} />
        </Field>
        <Field label="موبایل" hint="برای دیدن فیش و ثبت تردد در اپ">
          <Input dir="ltr" inputMode="tel" value={mobile} onChange={(ev) => setMobile(ev.target.value)} />
        </Field>
        <Field label="تاریخ استخدام">
          <DateInput value={hireDate} onValueChange={(d) => d && setHireDate(d)} />
        </Field>
        <Field label="سمت">
          <Input value={jobTitle} onChange={(ev) => setJobTitle(ev.target.value)} />
        </Field>
        <Field label="کد شغل بیمه">
          <Input dir="ltr" value={jobCode} onChange={(ev) => setJobCode(ev.target.value)} />
        </Field>
        <Field label="شماره بیمه">
          <Input dir="ltr" value={insuranceNo} onChange={(ev) => setInsuranceNo(ev.target.value)} />
        </Field>
        <Field label="سابقه قبلی (روز)" hint="برای پایه سنوات">
          <NumberBox inputMode="numeric" error={errorOf(priorDays)} value={priorDaysText} onChange={(ev) => setPriorDaysText(ev.target.value)} />
        </Field>
        <Field label="تعداد فرزند">
          <NumberBox inputMode="numeric" error={errorOf(children)} value={childrenText} onChange={(ev) => setChildrenText(ev.target.value)} />
        </Field>
        <Field label="بانک">
          <Input value={bankName} onChange={(ev) => setBankName(ev.target.value)} />
        </Field>
        <Field label="شماره شبا">
          <CodeInput placeholder="IR..." value={sheba} onChange={(ev) => setSheba(ev.target.value)} />
        </Field>
        <Field label="شماره کارت">
          <CodeInput inputMode="numeric" value={cardNo} onChange={(ev) => setCardNo(ev.target.value)} />
        </Field>
        <Field label="پورسانت فروش (٪)" hint="از فروش خالص فاکتورهای این فروشنده">
          <NumberBox error={errorOf(commission)} value={commissionText} onChange={(ev) => setCommissionText(ev.target.value)} />
        </Field>
        <Field label="حق مأموریت روزانه">
          <MoneyInput value={missionDaily} onValueChange={setMissionDaily} />
        </Field>
        <Field label="مانده مرخصی (روز)">
          <NumberBox error={errorOf(leave)} value={leaveText} onChange={(ev) => setLeaveText(ev.target.value)} />
        </Field>
        <div className="flex flex-wrap items-center gap-4 text-sm sm:col-span-3">
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={married} onChange={(ev) => setMarried(ev.target.checked)} />
            متأهل
          </label>
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={insured} onChange={(ev) => setInsured(ev.target.checked)} />
            مشمول بیمه تأمین اجتماعی
          </label>
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={taxExempt} onChange={(ev) => setTaxExempt(ev.target.checked)} />
            معاف از مالیات حقوق
          </label>
        </div>
      </div>
    </FormDialog>
  );
}

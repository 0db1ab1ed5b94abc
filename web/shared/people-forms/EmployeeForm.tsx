"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { CodeInput, DateInput, Field, FormDialog, Input, MoneyInput, NumberInput, Select, todayIso } from "@/frame/ui";
import { bpToPercentText, percentToBp, toPersianDigits, typedNumberOr, type IsoDate, type NumberFieldRule } from "@/framework/value";
import type { Employee } from "../lookups/lookups";
import { employeeKeys } from "./queries";

export interface EmployeeFormProps {
  /** The employee to edit; null for a new one. */
  employee: Employee | null;
  onClose: () => void;
  onSaved: (employee: Employee) => void;
}

/** Half days of leave, below zero when taken ahead. */
const LEAVE_RULE: NumberFieldRule = { decimals: 1, allowNegative: true, step: "0.5" };

/** A count the service takes only up to `max`: the message when it is above. */
const aboveMax = (value: number | undefined, max: number) =>
  value !== undefined && value > max ? `مقدار مجاز از ${toPersianDigits(0)} تا ${toPersianDigits(max)} است` : undefined;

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

  // Each box shows the reader's refusal itself; an empty box is 0.
  const priorDays = typedNumberOr(priorDaysText, "count", 0);
  const children = typedNumberOr(childrenText, "count", 0);
  const commission = typedNumberOr(commissionText, "ratio", 0);
  const leave = typedNumberOr(leaveText, LEAVE_RULE, 0);
  const childrenError = aboveMax(children, 20);
  const commissionError = aboveMax(commission, 100);

  const namesGiven = firstName.trim() !== "" && lastName.trim() !== "";

  const save = async () => {
    if (priorDays === undefined || children === undefined || commission === undefined || leave === undefined) return false;
    if (childrenError || commissionError) return false;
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
      priorServiceDays: priorDays,
      children,
      bankName,
      sheba: orNull(sheba),
      cardNo: orNull(cardNo),
      commissionBp: percentToBp(commission),
      missionDaily: missionDaily ?? 0n,
      leaveBalance: leave,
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
      submitDisabled={!namesGiven || !!childrenError || !!commissionError}
      missing={[firstName.trim() === "" && "نام", lastName.trim() === "" && "نام خانوادگی"]}
      submitDisabledReason={
        childrenError
          ? { text: "«تعداد فرزند» را اصلاح کنید", field: "تعداد فرزند" }
          : commissionError
            ? { text: "«پورسانت فروش» را اصلاح کنید", field: "پورسانت فروش (٪)" }
            : undefined
      }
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
          <Input kind="code" inputMode="numeric" value={nationalId} onChange={(ev) => setNationalId(ev.target.value)} />
        </Field>
        <Field label="شماره شناسنامه">
          <Input kind="code" value={idNumber} onChange={(ev) => setIdNumber(ev.target.value)} />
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
          <Input kind="phone" value={mobile} onChange={(ev) => setMobile(ev.target.value)} />
        </Field>
        <Field label="تاریخ استخدام">
          <DateInput value={hireDate} onValueChange={(d) => d && setHireDate(d)} />
        </Field>
        <Field label="سمت">
          <Input value={jobTitle} onChange={(ev) => setJobTitle(ev.target.value)} />
        </Field>
        <Field label="کد شغل بیمه">
          <Input kind="code" value={jobCode} onChange={(ev) => setJobCode(ev.target.value)} />
        </Field>
        <Field label="شماره بیمه">
          <Input kind="code" value={insuranceNo} onChange={(ev) => setInsuranceNo(ev.target.value)} />
        </Field>
        <Field label="سابقه قبلی (روز)" hint="برای پایه سنوات">
          <NumberInput rule="count" text={priorDaysText} onTextChange={setPriorDaysText} />
        </Field>
        <Field label="تعداد فرزند" error={childrenError}>
          <NumberInput rule="count" text={childrenText} onTextChange={setChildrenText} />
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
        <Field label="پورسانت فروش (٪)" hint="از فروش خالص فاکتورهای این فروشنده" error={commissionError}>
          <NumberInput rule="ratio" text={commissionText} onTextChange={setCommissionText} />
        </Field>
        <Field label="حق مأموریت روزانه">
          <MoneyInput value={missionDaily} onValueChange={setMissionDaily} />
        </Field>
        <Field label="مانده مرخصی (روز)">
          <NumberInput rule={LEAVE_RULE} text={leaveText} onTextChange={setLeaveText} />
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

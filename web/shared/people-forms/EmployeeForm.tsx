"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Check,
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  NumberInput,
  todayIso,
  useFormState,
  type FormField,
  type FormState,
  type KeysOf,
} from "@/frame/ui";
import {
  bpToPercentText,
  percentToBp,
  serviceRialOrZero,
  toPersianDigits,
  typedNumberOr,
  type IsoDate,
  type NumberFieldRule,
} from "@/framework/value";
import type { Employee } from "../lookups/lookups";
import { saveEmployee, type EmployeeBody } from "./queries";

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

/** The form's values: the texts as typed, the numbers as their boxes hold them. */
interface EmployeeDraft {
  firstName: string;
  lastName: string;
  fatherName: string;
  nationalId: string;
  idNumber: string;
  gender: string;
  birthDate: IsoDate | null;
  birthPlace: string;
  mobile: string;
  hireDate: IsoDate;
  jobTitle: string;
  jobCode: string;
  insuranceNo: string;
  priorDays: string;
  children: string;
  bankName: string;
  sheba: string;
  cardNo: string;
  commission: string;
  missionDaily: bigint | null;
  leave: string;
  married: boolean;
  insured: boolean;
  taxExempt: boolean;
}

function draftOf(e: Employee | null): EmployeeDraft {
  return {
    firstName: text(e?.firstName),
    lastName: text(e?.lastName),
    fatherName: text(e?.fatherName),
    nationalId: text(e?.nationalId),
    idNumber: text(e?.idNumber),
    gender: e?.gender ?? "male",
    birthDate: day(e?.birthDate),
    birthPlace: text(e?.birthPlace),
    mobile: text(e?.mobile),
    hireDate: day(e?.hireDate) ?? todayIso(),
    jobTitle: text(e?.jobTitle),
    jobCode: text(e?.jobCode),
    insuranceNo: text(e?.insuranceNo),
    priorDays: String(e?.priorServiceDays ?? 0),
    children: String(e?.children ?? 0),
    bankName: text(e?.bankName),
    sheba: text(e?.sheba),
    cardNo: text(e?.cardNo),
    commission: bpToPercentText(e?.commissionBp ?? 0),
    missionDaily: e ? serviceRialOrZero(e.missionDaily) : null,
    leave: String(e?.leaveBalance ?? 0),
    married: e?.married ?? false,
    insured: e?.insured ?? true,
    taxExempt: e?.taxExempt ?? false,
  };
}

/** The numbers as read (an empty box is 0; undefined while a box refuses), and the counts above what the service takes. */
function readingsOf(v: EmployeeDraft) {
  const children = typedNumberOr(v.children, "count", 0);
  const commission = typedNumberOr(v.commission, "ratio", 0);
  return {
    priorDays: typedNumberOr(v.priorDays, "count", 0),
    children,
    commission,
    leave: typedNumberOr(v.leave, LEAVE_RULE, 0),
    childrenError: aboveMax(children, 20),
    commissionError: aboveMax(commission, 100),
  };
}

type Readings = ReturnType<typeof readingsOf>;

/** The body of a file whose numbers all read; null while one does not. */
function employeeBody(v: EmployeeDraft, r: Readings): EmployeeBody | null {
  const { priorDays, children, commission, leave } = r;
  if (priorDays === undefined || children === undefined || commission === undefined || leave === undefined) return null;
  if (r.childrenError || r.commissionError) return null;
  return {
    firstName: v.firstName,
    lastName: v.lastName,
    fatherName: v.fatherName,
    nationalId: orNull(v.nationalId),
    idNumber: v.idNumber,
    gender: v.gender === "female" ? "female" : "male",
    birthDate: v.birthDate,
    birthPlace: v.birthPlace,
    mobile: orNull(v.mobile),
    hireDate: v.hireDate,
    jobTitle: v.jobTitle,
    jobCode: v.jobCode,
    insuranceNo: v.insuranceNo,
    priorServiceDays: priorDays,
    children,
    bankName: v.bankName,
    sheba: orNull(v.sheba),
    cardNo: orNull(v.cardNo),
    commissionBp: percentToBp(commission),
    missionDaily: v.missionDaily ?? 0n,
    leaveBalance: leave,
    married: v.married,
    insured: v.insured,
    taxExempt: v.taxExempt,
  };
}

type Draft = FormState<EmployeeDraft>;

/** The file's yes-or-no members, in the order the form shows them. */
const FLAGS: readonly [KeysOf<EmployeeDraft, boolean>, string][] = [
  ["married", "متأهل"],
  ["insured", "مشمول بیمه تأمین اجتماعی"],
  ["taxExempt", "معاف از مالیات حقوق"],
];

/** A box of digits typed left to right: the national id and the card number. */
const digitsField = (name: "nationalId" | "cardNo", label: string, code: boolean): FormField<EmployeeDraft> => ({
  kind: "custom",
  key: name,
  render: ({ values, set }: Draft) => (
    <Field label={label}>
      {code ? (
        <CodeInput inputMode="numeric" value={values[name]} onChange={(ev) => set(name, ev.target.value)} />
      ) : (
        <Input kind="code" inputMode="numeric" value={values[name]} onChange={(ev) => set(name, ev.target.value)} />
      )}
    </Field>
  ),
});

/** A count with its own refusal beside the reader's. */
const countField = (
  name: "children" | "commission",
  label: string,
  rule: "count" | "ratio",
  error: string | undefined,
  hint?: string,
): FormField<EmployeeDraft> => ({
  kind: "custom",
  key: name,
  render: ({ values, set }: Draft) => (
    <Field label={label} hint={hint} error={error}>
      <NumberInput rule={rule} text={values[name]} onTextChange={(t) => set(name, t)} />
    </Field>
  ),
});

/** The personnel file's fields, in the order the form shows them. */
function employeeFields(r: Readings): FormField<EmployeeDraft>[] {
  return [
    { kind: "text", name: "firstName", label: "نام" },
    { kind: "text", name: "lastName", label: "نام خانوادگی" },
    { kind: "text", name: "fatherName", label: "نام پدر" },
    digitsField("nationalId", "کد ملی", false),
    { kind: "code", name: "idNumber", label: "شماره شناسنامه" },
    { kind: "select", name: "gender", label: "جنسیت", options: [{ value: "male", label: "مرد" }, { value: "female", label: "زن" }] },
    { kind: "date", name: "birthDate", label: "تاریخ تولد" },
    { kind: "text", name: "birthPlace", label: "محل صدور/تولد" },
    {
      kind: "custom",
      key: "mobile",
      render: ({ values, set }) => (
        <Field label="موبایل" hint="برای دیدن فیش و ثبت تردد در اپ">
          <Input kind="phone" value={values.mobile} onChange={(ev) => set("mobile", ev.target.value)} />
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "hireDate",
      // Clearing the box keeps the last date: an employee always has one.
      render: ({ values, set }) => (
        <Field label="تاریخ استخدام">
          <DateInput value={values.hireDate} onValueChange={(d) => d && set("hireDate", d)} />
        </Field>
      ),
    },
    { kind: "text", name: "jobTitle", label: "سمت" },
    { kind: "code", name: "jobCode", label: "کد شغل بیمه" },
    { kind: "code", name: "insuranceNo", label: "شماره بیمه" },
    { kind: "number", name: "priorDays", label: "سابقه قبلی (روز)", hint: "برای پایه سنوات", rule: "count" },
    countField("children", "تعداد فرزند", "count", r.childrenError),
    { kind: "text", name: "bankName", label: "بانک" },
    { kind: "code", name: "sheba", label: "شماره شبا", placeholder: "IR..." },
    digitsField("cardNo", "شماره کارت", true),
    countField("commission", "پورسانت فروش (٪)", "ratio", r.commissionError, "از فروش خالص فاکتورهای این فروشنده"),
    { kind: "money", name: "missionDaily", label: "حق مأموریت روزانه" },
    { kind: "number", name: "leave", label: "مانده مرخصی (روز)", rule: LEAVE_RULE },
    {
      kind: "custom",
      key: "flags",
      render: ({ values, set }) => (
        <div className="flex flex-wrap items-center gap-4 text-sm sm:col-span-3">
          {FLAGS.map(([name, label]) => (
            <Check key={name} className="flex items-center gap-1" label={label} checked={values[name]} onCheckedChange={(on) => set(name, on)} />
          ))}
        </div>
      ),
    },
  ];
}

/** Creates or edits an employee's personnel file. */
export function EmployeeForm({ employee, onClose, onSaved }: EmployeeFormProps) {
  const queryClient = useQueryClient();
  const form = useFormState(() => draftOf(employee));
  const v = form.values;
  // Each box shows the reader's refusal itself; an empty box is 0.
  const readings = readingsOf(v);
  const { childrenError, commissionError } = readings;
  const namesGiven = v.firstName.trim() !== "" && v.lastName.trim() !== "";

  const save = async () => {
    const body = employeeBody(v, readings);
    if (body === null) return false;
    onSaved(await saveEmployee(queryClient, employee?.id ?? null, body));
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={employee ? `ویرایش ${employee.firstName} ${employee.lastName}` : "کارمند جدید"}
      submitDisabled={!namesGiven || !!childrenError || !!commissionError}
      missing={[v.firstName.trim() === "" && "نام", v.lastName.trim() === "" && "نام خانوادگی"]}
      submitDisabledReason={
        childrenError
          ? { text: "«تعداد فرزند» را اصلاح کنید", field: "تعداد فرزند" }
          : commissionError
            ? { text: "«پورسانت فروش» را اصلاح کنید", field: "پورسانت فروش (٪)" }
            : undefined
      }
      successMessage={employee ? "پرونده ذخیره شد" : "کارمند ثبت شد"}
      form={form}
      columns={3}
      fields={employeeFields(readings)}
      onSubmit={save}
    />
  );
}

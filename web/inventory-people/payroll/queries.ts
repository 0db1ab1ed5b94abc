import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Sheet } from "./AttendancePage";
import type { Contract, EmployeeFile } from "./employee";
import type { EmployeeRow } from "./EmployeesPage";
import type { Me, MySlip } from "./MyPayrollPage";
import type { PaySlip } from "./PayslipPrintPage";
import type { PayrollRun, RunSlip } from "./RunPage";
import type { Preview, RunRow } from "./RunsPage";
import type { PayrollParams, Workshop } from "./SettingsPage";
import type { Loan, Period, TaxBracket } from "./vocabulary";
import { employeeKeys } from "@/shared/people-forms/queries";

/** The query keys the payroll pages refresh after a write. */
export const RUNS_KEY = "payroll-runs";
export const LOANS_KEY = "payroll-loans";

const text = z.string();
/** The period and kind of a run, as slips carry it. */
const runPeriodSchema = wireRecord<MySlip["run"]>({ year: z.number(), month: z.number(), kind: text });

type AttendanceRow = Sheet["rows"][number];

/** A row of the sheet: the day and hour counts as numbers, never left out (a missing one would be saved as 0). */
const attendanceRowSchema = wireRecord<AttendanceRow>({
  employeeId: entityId,
  code: text,
  name: text,
  workDays: z.number(),
  absenceDays: z.number(),
  paidLeaveDays: z.number(),
  overtimeHours: z.number(),
  nightHours: z.number(),
  fridayHours: z.number(),
  missionDays: z.number(),
  bonus: rialText,
  otherDeduction: rialText,
  saved: z.boolean(),
  source: text,
});
const sheetSchema = wireRecord<Sheet>({ monthDays: z.number(), rows: wireList(attendanceRowSchema) });

const employeeListSchema = wireList(
  wireRecord<EmployeeRow>({
    id: entityId,
    code: text,
    firstName: text,
    lastName: text,
    jobTitle: text.nullish(),
    nationalId: text.nullish(),
    contract: wireRecord<NonNullable<EmployeeRow["contract"]>>({ dailyWage: rialText }).nullable(),
    insured: z.boolean(),
    status: text,
  }),
);

/** A loan or advance; the list names its employee, an employee's file does not. */
const loanSchema = wireRecord<Loan>({
  id: entityId,
  employee: wireRecord<NonNullable<Loan["employee"]>>({ firstName: text, lastName: text }).nullish(),
  kind: z.enum(["loan", "advance"]),
  date: text,
  amount: rialText,
  installments: z.number(),
  installment: rialText,
  startYear: z.number(),
  startMonth: z.number(),
  repaid: rialText,
  status: text,
});
const loanListSchema = wireList(loanSchema);

const contractSchema = wireRecord<Contract>({
  id: entityId,
  number: z.union([z.number(), text]),
  kind: text,
  startsAt: text,
  dailyWage: rialText,
  housing: rialText,
  bon: rialText,
  allowances: wireList(
    wireRecord<Contract["allowances"][number]>({ title: text, amount: rialText, insurable: z.boolean(), taxable: z.boolean() }),
  ),
});

/** An employee's file: the page shows a text left out, or null, as "—". */
const employeeFileSchema = wireRecord<EmployeeFile>({
  id: entityId,
  code: text.nullish(),
  firstName: text,
  lastName: text,
  fatherName: text.nullish(),
  nationalId: text.nullish(),
  hireDate: text.nullish(),
  mobile: text.nullish(),
  jobTitle: text.nullish(),
  insuranceNo: text.nullish(),
  sheba: text.nullish(),
  married: z.boolean(),
  children: z.number(),
  leaveBalance: z.number().nullish(),
  status: text,
  endDate: text.nullish(),
  payable: rialText,
  contracts: wireList(contractSchema),
  loans: loanListSchema,
  slips: wireList(
    wireRecord<EmployeeFile["slips"][number]>({
      id: entityId,
      run: runPeriodSchema,
      workDays: z.number(),
      gross: rialText,
      deductions: rialText,
      net: rialText,
    }),
  ),
});

const contractDefaultsSchema = wireRecord<ContractDefaults>({ dailyWage: rialText, housing: rialText, bon: rialText });

const punchSchema = wireRecord<Me["punches"][number]>({ kind: z.enum(["in", "out"]), at: text, lat: z.number().nullish() });
const meSchema = wireRecord<Me>({
  employee: wireRecord<NonNullable<Me["employee"]>>({ name: text, code: text }).nullable(),
  punches: wireList(punchSchema),
});

const mySlipListSchema = wireList(
  wireRecord<MySlip>({ id: entityId, run: runPeriodSchema, gross: rialText, deductions: rialText, net: rialText }),
);

type SlipItems = PaySlip["items"];

const slipSchema = wireRecord<PaySlip>({
  run: runPeriodSchema,
  employee: wireRecord<PaySlip["employee"]>({ firstName: text, lastName: text, code: text, nationalId: text.nullable() }),
  workDays: z.number(),
  items: wireRecord<SlipItems>({
    earnings: wireList(wireRecord<SlipItems["earnings"][number]>({ title: text, qty: quantityValue.nullish(), amount: rialText })),
    deductions: wireList(wireRecord<SlipItems["deductions"][number]>({ title: text, amount: rialText })),
  }),
  gross: rialText,
  deductions: rialText,
  net: rialText,
  insurable: rialText,
  taxable: rialText,
  leaveAccrued: quantityValue,
});

const runSlipSchema = wireRecord<RunSlip>({
  id: entityId,
  employee: wireRecord<RunSlip["employee"]>({ code: text, firstName: text, lastName: text }),
  workDays: z.number(),
  gross: rialText,
  insEmployee: rialText,
  tax: rialText,
  deductions: rialText,
  net: rialText,
  paid: rialText,
});

const runSchema = wireRecord<PayrollRun>({
  id: entityId,
  number: z.number(),
  kind: text,
  year: z.number(),
  month: z.number(),
  status: text,
  voucherId: entityId.nullable(),
  gross: rialText,
  insEmployee: rialText,
  tax: rialText,
  net: rialText,
  insEmployer: rialText,
  slips: wireList(runSlipSchema),
});

const previewSchema = wireRecord<Preview>({
  warnings: z.array(text),
  slips: wireList(
    wireRecord<Preview["slips"][number]>({
      employeeId: entityId,
      code: text,
      name: text,
      workDays: z.number(),
      gross: rialText,
      insEmployee: rialText,
      tax: rialText,
      deductions: rialText,
      net: rialText,
      insEmployer: rialText,
    }),
  ),
});

const runListSchema = wireList(
  wireRecord<RunRow>({
    id: entityId,
    number: z.number(),
    kind: text,
    status: text,
    year: z.number(),
    month: z.number(),
    _count: wireRecord<NonNullable<RunRow["_count"]>>({ slips: z.number() }).optional(),
    gross: rialText,
    net: rialText,
  }),
);
/** A year's parameters; the settings page reads a member left out as 0 (the tax table as empty). */
const payrollParamsSchema = wireRecord<Partial<PayrollParams>>({
  minDailyWage: rialText.optional(),
  housing: rialText.optional(),
  bon: rialText.optional(),
  marriage: rialText.optional(),
  childPerChild: rialText.optional(),
  seniorityDaily: rialText.optional(),
  insCeiling: rialText.optional(),
  insEmployeeBp: z.number().optional(),
  insEmployerBp: z.number().optional(),
  insUnemploymentBp: z.number().optional(),
  overtimeFactorBp: z.number().optional(),
  nightExtraBp: z.number().optional(),
  fridayExtraBp: z.number().optional(),
  monthlyHours: z.number().optional(),
  leaveDaysPerYear: z.number().optional(),
  leaveMaxCarry: z.number().optional(),
  eidiDays: z.number().optional(),
  eidiMaxMinDays: z.number().optional(),
  taxBrackets: wireList(wireRecord<TaxBracket>({ upTo: rialText.nullable(), rateBp: z.number() })).optional(),
});

const paramsSchema = wireRecord<{ params: Partial<PayrollParams>; exact: boolean }>({ params: payrollParamsSchema, exact: z.boolean() });

/** The workshop's identity as stored; a business that has not saved it yet may lack any member. */
export type WorkshopAnswer = { [K in keyof Workshop]?: string | null };

const workshopSchema = wireRecord<WorkshopAnswer>({
  workshopId: z.string().nullish(),
  workshopName: z.string().nullish(),
  employerName: z.string().nullish(),
  address: z.string().nullish(),
  contractRow: z.string().nullish(),
});

/** A year's contract defaults, offered when a contract is written. */
export interface ContractDefaults {
  dailyWage: string;
  housing: string;
  bon: string;
}

/**
 * The keys of the payroll pages. Each family is an array whose first member
 * is the family's name, so `[family]` reaches all of it (an employee's file
 * is under the employees).
 */
export const payrollKeys = {
  employees: employeeKeys.all,
  employeeList: employeeKeys.list,
  employeeFile: employeeKeys.file,
  contractDefaults: (year: number) => ["payroll-contract-defaults", year] as const,
  loans: ["payroll-loans"] as const,
  attendance: ["payroll-attendance"] as const,
  runs: ["payroll-runs"] as const,
  run: (id: string) => ["payroll-runs", id] as const,
  params: (year: number) => ["payroll-params", year] as const,
  workshop: ["payroll-workshop"] as const,
  me: ["payroll-me"] as const,
  slip: (id: string | null) => ["payslip", id] as const,
};

export const attendanceQuery = (period: Period) =>
  queryOptions({
    queryKey: [...payrollKeys.attendance, period.year, period.month],
    queryFn: () => apiRead(sheetSchema, "/payroll/attendance", { query: { year: period.year, month: period.month } }),
  });

export const employeesQuery = (status: string, search: string) =>
  queryOptions({
    queryKey: payrollKeys.employeeList(status, search),
    queryFn: () => apiRead(employeeListSchema, "/payroll/employees", { query: { status, search } }),
  });

/** One employee's file: contracts, loans and slips. */
export const employeeFileQuery = (id: string) =>
  queryOptions({ queryKey: payrollKeys.employeeFile(id), queryFn: () => apiRead(employeeFileSchema, `/payroll/employees/${id}`) });

export const contractDefaultsQuery = (year: number) =>
  queryOptions({
    queryKey: payrollKeys.contractDefaults(year),
    queryFn: () => apiRead(contractDefaultsSchema, `/payroll/contract-defaults/${year}`),
  });

export const loansQuery = (status: string) =>
  queryOptions({ queryKey: [...payrollKeys.loans, status], queryFn: () => apiRead(loanListSchema, "/payroll/loans", { query: { status } }) });

/** The signed-in user's own employee record and punches. */
export const myPayrollQuery = () => queryOptions({ queryKey: payrollKeys.me, queryFn: () => apiRead(meSchema, "/payroll/me") });

export const mySlipsQuery = () =>
  queryOptions({ queryKey: [...payrollKeys.me, "slips"], queryFn: () => apiRead(mySlipListSchema, "/payroll/me/slips") });

/** One pay slip, for printing. */
export const payslipQuery = (id: string | null) =>
  queryOptions({ queryKey: payrollKeys.slip(id), queryFn: () => apiRead(slipSchema, `/payroll/slips/${encodeURIComponent(id ?? "")}`) });

export const payrollRunQuery = (id: string) =>
  queryOptions({ queryKey: payrollKeys.run(id), queryFn: () => apiRead(runSchema, `/payroll/runs/${id}`) });

/** What a month's payroll would be, before it is made. */
export const payrollPreviewQuery = (period: Period) =>
  queryOptions({
    queryKey: [...payrollKeys.runs, "preview", period.year, period.month],
    queryFn: () => apiRead(previewSchema, "/payroll/preview", { query: { year: period.year, month: period.month } }),
  });

export const payrollRunsQuery = () =>
  queryOptions({ queryKey: [...payrollKeys.runs, "list"], queryFn: () => apiRead(runListSchema, "/payroll/runs") });

/** The legal figures of a year; `exact` is false when an earlier year's stand in. */
export const payrollParamsQuery = (year: number) =>
  queryOptions({ queryKey: payrollKeys.params(year), queryFn: () => apiRead(paramsSchema, `/payroll/params/${year}`) });

export const workshopQuery = () => queryOptions({ queryKey: payrollKeys.workshop, queryFn: () => apiRead(workshopSchema, "/payroll/workshop") });

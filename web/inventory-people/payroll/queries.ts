import { queryOptions, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { DryRunAnswer, RowRecord } from "@/shared/spreadsheet/read";
import { downloadAuthenticated } from "@/shared/spreadsheet/download";
import type { MoneyRequest } from "@/shared/settlement/useMoneySubmission";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Contract, contractBody, EmployeeFile } from "./employee";
import type { EmployeeRow, Loan, Me, MySlip, PaySlip, PayrollParams, PayrollRun, Period, Preview, RunRow, RunSlip, Sheet, TaxBracket, Workshop } from "./model";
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

/** The run's downloads (GET, each saved as a file): year and month in Latin digits, unpadded; the bank file only while unpaid remains. */
export function runExports(run: Pick<PayrollRun, "id" | "number" | "year" | "month">, unpaid: bigint) {
  const ym = `year=${run.year}&month=${run.month}`;
  // `file` is the insurance file's own name, drawn as a code.
  const list: { label: string; file?: string; path: string; name: string }[] = [
    { label: "لیست بیمه", file: "DSKKAR00", path: `/payroll/exports/insurance.dbf?${ym}&file=kar`, name: "DSKKAR00.DBF" },
    { label: "لیست بیمه", file: "DSKWOR00", path: `/payroll/exports/insurance.dbf?${ym}&file=wor`, name: "DSKWOR00.DBF" },
    { label: "لیست بیمه (Excel)", path: `/payroll/exports/insurance.xlsx?${ym}`, name: `insurance-${run.year}-${run.month}.xlsx` },
    { label: "لیست مالیات حقوق (Excel)", path: `/payroll/exports/tax.xlsx?${ym}`, name: `payroll-tax-${run.year}-${run.month}.xlsx` },
  ];
  if (unpaid > 0n) list.push({ label: "فایل واریز گروهی بانک (شبا)", path: `/payroll/runs/${run.id}/bank.csv`, name: `payroll-bank-${run.number}.csv` });
  return list;
}

/** One of the run's downloads, saved under its name. */
export function downloadRunExport(file: Pick<ReturnType<typeof runExports>[number], "path" | "name">): Promise<void> {
  return downloadAuthenticated(file.path, file.name);
}

// ---- writes ----------------------------------------------------------------

/** What the attendance import sends: the month, the file's rows, and whether it is only checked (`dryRun`). */
export interface AttendanceImportBody {
  year: number;
  month: number;
  rows: RowRecord[];
  dryRun: boolean;
}

/**
 * POST /payroll/attendance/import: checks (`dryRun`) or records the month's
 * attendance from a device's file. The attendance page reads its sheet again itself.
 */
export const importAttendance = (body: AttendanceImportBody) =>
  apiRequest<DryRunAnswer>("/payroll/attendance/import", { method: "POST", body });

/** POST /payroll/punches/summarize: the month's attendance from the punches made in the app; answers how many it saved. */
export const summarizePunches = (period: Period) => apiRequest<{ saved: number }>("/payroll/punches/summarize", { method: "POST", body: period });

/** PUT /payroll/attendance: the month's sheet as typed, one row per employee. */
export async function saveAttendance(body: { year: number; month: number; rows: Record<string, unknown>[] }): Promise<void> {
  await apiRequest("/payroll/attendance", { method: "PUT", body });
}

/** After a write to an employee (a contract, a loan, the file itself): the employees and their files go stale. */
export const employeesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, payrollKeys.employees);

/** POST /payroll/employees/{id}/contracts: a new contract; the caller marks the employee stale (`employeesWritten`). */
export async function addContract(employeeId: string, body: ReturnType<typeof contractBody>): Promise<void> {
  await apiRequest(`/payroll/employees/${employeeId}/contracts`, { method: "POST", body });
}

/** What a loan or advance sends; `payment` is where the money is paid from when it is paid at once. */
export interface LoanBody {
  employeeId: string;
  kind: string;
  date: string | null;
  amount: string;
  installments: number;
  startYear: number;
  startMonth: number;
  notes: string;
  /** The payout source's fields (cash box, or bank and its reference). */
  payment: object | null;
}

/** POST /payroll/loans, sent with a key: a loan paid out at once. */
export const loanRequest = (body: LoanBody): MoneyRequest => ({ path: "/payroll/loans", body: { ...body } });

/** POST /payroll/loans: a loan recorded without paying it out; the caller marks the employee stale. */
export async function createLoan(body: LoanBody): Promise<void> {
  await apiRequest("/payroll/loans", { method: "POST", body });
}

/** POST /payroll/loans/{id}/void: the loan is cancelled; `refreshKey` (the list that showed it) goes stale. */
export async function voidLoan(qc: QueryClient, id: string, refreshKey: QueryKey): Promise<void> {
  await apiRequest(`/payroll/loans/${id}/void`, { method: "POST" });
  await invalidateAfterWrite(qc, refreshKey);
}

/** POST /payroll/employees/{id}/settle: the end-of-work settlement run; the employees and loans go stale. Answers the run. */
export async function settleEmployee(qc: QueryClient, employeeId: string, endDate: string | null): Promise<{ id: string }> {
  const run = await apiRequest<{ id: string }>(`/payroll/employees/${employeeId}/settle`, { method: "POST", body: { endDate } });
  await invalidateAfterWrite(qc, payrollKeys.employees, payrollKeys.loans);
  return run;
}

/** POST /payroll/me/punch: the signed-in employee clocks in or out, with where the device is when it may say. */
export async function recordPunch(body: { kind: "in" | "out"; lat?: number; lng?: number; accuracy?: number }): Promise<void> {
  await apiRequest("/payroll/me/punch", { method: "POST", body });
}

/** After a run changed (paid, payments voided, reversed, made): the runs go stale. */
export const runsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, payrollKeys.runs);

/** POST /payroll/runs/{id}/pay, sent with a key: pays the run's net from a cash box or bank; answers how many slips. */
export const runPaymentRequest = (runId: string, body: { date: string | null } & Record<string, unknown>): MoneyRequest => ({
  path: `/payroll/runs/${runId}/pay`,
  body: { ...body },
});

/** POST /payroll/runs/{id}/void-payments: every payment of the run is voided; answers how many. */
export async function voidRunPayments(qc: QueryClient, id: string): Promise<{ voided: number }> {
  const a = await apiRequest<{ voided: number }>(`/payroll/runs/${id}/void-payments`, { method: "POST" });
  await runsWritten(qc);
  return a;
}

/** POST /payroll/runs/{id}/reverse: a reversing voucher, and the deducted instalments come back. */
export async function reverseRun(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/payroll/runs/${id}/reverse`, { method: "POST" });
  await runsWritten(qc);
}

/** POST /payroll/runs: the month's run; answers it. */
export async function createRun(qc: QueryClient, period: Period): Promise<{ id: string }> {
  const made = await apiRequest<{ id: string }>("/payroll/runs", { method: "POST", body: period });
  await runsWritten(qc);
  return made;
}

/** POST /payroll/runs/eidi: the year's bonus run; answers it. */
export async function createEidiRun(qc: QueryClient, body: { year: number; date: string | null }): Promise<{ id: string }> {
  const made = await apiRequest<{ id: string }>("/payroll/runs/eidi", { method: "POST", body });
  await runsWritten(qc);
  return made;
}

/** PUT /payroll/params/{year}: the year's parameters; they go stale. */
export async function saveParams(qc: QueryClient, year: number, params: PayrollParams): Promise<void> {
  await apiRequest(`/payroll/params/${year}`, { method: "PUT", body: params });
  await invalidateAfterWrite(qc, payrollKeys.params(year));
}

/** PUT /payroll/workshop: the workshop's particulars; they go stale. */
export async function saveWorkshop(qc: QueryClient, workshop: Workshop): Promise<void> {
  await apiRequest("/payroll/workshop", { method: "PUT", body: workshop });
  await invalidateAfterWrite(qc, payrollKeys.workshop);
}

/** What the payroll pages and their module share: the records as the service gives them. */

/** The attendance sheet's numeric boxes: whole days, half days of leave, quarter hours. */
export type AttendanceNumberKey =
  | "workDays"
  | "absenceDays"
  | "paidLeaveDays"
  | "overtimeHours"
  | "nightHours"
  | "fridayHours"
  | "missionDays";

/** One employee's row of the attendance sheet. */
export interface AttendanceRow extends Record<AttendanceNumberKey, number> {
  employeeId: string;
  code: string;
  name: string;
  bonus: string;
  otherDeduction: string;
  saved: boolean;
  source: string;
}
export interface Sheet {
  monthDays: number;
  rows: AttendanceRow[];
}

/** One row of the employees' list. */
export interface EmployeeRow {
  id: string;
  code: string;
  firstName: string;
  lastName: string;
  jobTitle: string | null;
  nationalId: string | null;
  contract: { dailyWage: string } | null;
  insured: boolean;
  status: string;
}

/** A clock-in or clock-out of the signed-in employee, with where it was made. */
export interface Punch {
  kind: "in" | "out";
  at: string;
  lat: number | null;
}
export interface Me {
  employee: { name: string; code: string } | null;
  punches: Punch[];
}
export interface MySlip {
  id: string;
  run: { year: number; month: number; kind: string };
  gross: string;
  deductions: string;
  net: string;
}

/** One pay slip as printed. */
export interface PaySlip {
  run: { kind: string; year: number; month: number };
  employee: { firstName: string; lastName: string; code: string; nationalId: string | null };
  workDays: number;
  items: { earnings: { title: string; qty?: number | string | null; amount: string }[]; deductions: { title: string; amount: string }[] };
  gross: string;
  deductions: string;
  net: string;
  insurable: string;
  taxable: string;
  leaveAccrued: number | string;
}

/** A payroll run with its slips. */
export interface RunSlip {
  id: string;
  employee: { code: string; firstName: string; lastName: string };
  workDays: number;
  gross: string;
  insEmployee: string;
  tax: string;
  deductions: string;
  net: string;
  paid: string;
}
export interface PayrollRun {
  id: string;
  number: number;
  kind: string;
  year: number;
  month: number;
  status: string;
  voucherId: string | null;
  gross: string;
  insEmployee: string;
  tax: string;
  net: string;
  insEmployer: string;
  slips: RunSlip[];
}

/** A run's preview before it is made, and the runs' list. */
export interface PreviewSlip {
  employeeId: string;
  code: string;
  name: string;
  workDays: number;
  gross: string;
  insEmployee: string;
  tax: string;
  deductions: string;
  net: string;
  insEmployer: string;
}
export interface Preview {
  warnings: string[];
  slips: PreviewSlip[];
}
export interface RunRow {
  id: string;
  number: number;
  kind: string;
  year: number;
  month: number;
  status: string;
  _count?: { slips: number };
  gross: string;
  net: string;
}

/** The year's payroll parameters: amounts in rials, rates in basis points, counts; their boxes' labels. */
export const AMOUNTS = [
  ["minDailyWage", "حداقل مزد روزانه"],
  ["housing", "حق مسکن ماهانه"],
  ["bon", "بن خواربار ماهانه"],
  ["marriage", "حق تأهل ماهانه"],
  ["childPerChild", "حق اولاد هر فرزند"],
  ["seniorityDaily", "پایه سنوات روزانه (هر سال)"],
  ["insCeiling", "سقف دستمزد مشمول بیمه"],
] as const;
export const RATES = [
  ["insEmployeeBp", "بیمه سهم کارگر"],
  ["insEmployerBp", "بیمه سهم کارفرما"],
  ["insUnemploymentBp", "بیمه بیکاری"],
  ["overtimeFactorBp", "ضریب اضافه‌کار"],
  ["nightExtraBp", "فوق‌العاده شبکاری"],
  ["fridayExtraBp", "فوق‌العاده جمعه‌کاری"],
] as const;
export const NUMBERS = [
  ["monthlyHours", "ساعات موظف ماهانه"],
  ["leaveDaysPerYear", "مرخصی سالانه (روز)"],
  ["leaveMaxCarry", "سقف ذخیره مرخصی"],
  ["eidiDays", "عیدی (روز مزد)"],
  ["eidiMaxMinDays", "سقف عیدی (روز حداقل مزد)"],
] as const;

type AmountKey = (typeof AMOUNTS)[number][0];
type RateKey = (typeof RATES)[number][0];
type NumberKey = (typeof NUMBERS)[number][0];

export type PayrollParams = Record<AmountKey, string> & Record<RateKey, number> & Record<NumberKey, number> & { taxBrackets: TaxBracket[] };

/** The workshop as the insurance lists name it. */
export interface Workshop {
  workshopId: string;
  workshopName: string;
  employerName: string;
  address: string;
  contractRow: string;
}

export interface Period {
  year: number;
  month: number;
}

/** A loan or advance to an employee, repaid by instalments from the slips. */
export interface Loan {
  id: string;
  employee?: { firstName: string; lastName: string } | null;
  kind: "loan" | "advance";
  date: string;
  amount: string;
  installments: number;
  installment: string;
  startYear: number;
  startMonth: number;
  repaid: string;
  status: "open" | "settled" | "void" | string;
}

/** One bracket of the salary tax: up to a bound (none for the last), at a rate in basis points. */
export interface TaxBracket {
  upTo: string | null;
  rateBp: number;
}

import { brokerageRate } from "./rules";

/** A contract amount may exceed its ceiling by up to 25 %. */
export const MAX_OVERRUN_BP = 2500;

export const STATEMENT_STATUSES = ["draft", "approved", "void"] as const;
export type StatementStatus = (typeof STATEMENT_STATUSES)[number];
export const STATEMENT_LABEL: Record<StatementStatus, string> = {
  draft: "پیش‌نویس",
  approved: "تأییدشده",
  void: "باطل",
};

export const CONTRACT_STATUSES = ["active", "finished", "closed"] as const;
export type ContractStatus = (typeof CONTRACT_STATUSES)[number];
export const CONTRACT_LABEL: Record<ContractStatus, string> = {
  active: "در حال اجرا",
  finished: "تحویل موقت",
  closed: "تحویل قطعی و تسویه",
};

export interface BoqLine {
  /** Decimal text (or number) with up to three meaningful fraction digits. */
  qty: string | number;
  unitPrice: bigint;
}

export interface ContractRates {
  vatBp: number | bigint;
  retentionBp: number | bigint;
  insuranceBp: number | bigint;
  taxBp: number | bigint;
  advanceRecoveryBp: number | bigint;
}

export interface StatementFigures {
  /** The work done up to this statement. */
  cumulative: bigint;
  /** The work done up to the previous statement. */
  previous: bigint;
  other?: bigint;
  /** The part of the advance payment not yet recovered. */
  advanceRemaining: bigint;
}

export interface StatementAmounts {
  gross: bigint;
  vat: bigint;
  retention: bigint;
  insurance: bigint;
  tax: bigint;
  advanceRecovery: bigint;
  other: bigint;
  deductions: bigint;
  payable: bigint;
}

function pct(amount: bigint, rate: number | bigint): bigint {
  return brokerageRate(amount, rate);
}

/** A bill-of-quantities quantity in thousandths; fraction digits beyond three are dropped. */
function boqQtyThousandths(qty: string | number): bigint {
  const text = String(qty).trim();
  const m = /^(-?)(\d*)(?:\.(\d*))?$/.exec(text);
  if (!m || (m[2] + (m[3] ?? "")).length === 0) throw new Error("مقدار نامعتبر: " + String(qty));
  const n = BigInt(m[2] || "0") * 1000n + BigInt((m[3] ?? "").slice(0, 3).padEnd(3, "0"));
  return m[1] ? -n : n;
}

function boqValue(lines: readonly BoqLine[]): bigint {
  let sum = 0n;
  for (const line of lines) {
    const product = boqQtyThousandths(line.qty) * line.unitPrice;
    // Half away from zero: a negative line rounds as its positive counterpart.
    const abs = product < 0n ? -product : product;
    const value = (abs + 500n) / 1000n;
    sum += product < 0n ? -value : value;
  }
  return sum;
}

function statementAmounts(rates: ContractRates, statement: StatementFigures): StatementAmounts {
  const gross = statement.cumulative - statement.previous;
  if (gross <= 0n) throw new Error("کارکرد تجمعی باید از صورت‌وضعیت قبلی بیشتر باشد");
  const other = statement.other ?? 0n;
  if (other < 0n) throw new Error("کسورات منفی مجاز نیست");
  const vat = pct(gross, rates.vatBp);
  const retention = pct(gross, rates.retentionBp);
  const insurance = pct(gross, rates.insuranceBp);
  const tax = pct(gross, rates.taxBp);
  let advanceRecovery = pct(gross, rates.advanceRecoveryBp);
  const cap = statement.advanceRemaining > 0n ? statement.advanceRemaining : 0n;
  if (advanceRecovery > cap) advanceRecovery = cap;
  const deductions = retention + insurance + tax + advanceRecovery + other;
  const payable = gross + vat - deductions;
  if (payable < 0n) throw new Error("جمع کسورات از مبلغ صورت‌وضعیت بیشتر است");
  return { gross, vat, retention, insurance, tax, advanceRecovery, other, deductions, payable };
}

/** Percentage done with one decimal (truncated); 0 when the total is not positive. */
function progress(done: bigint, total: bigint): number {
  if (total <= 0n) return 0;
  return Number((1000n * done) / total) / 10;
}

function overCeiling(amount: bigint, ceiling: bigint, rate: number | bigint = MAX_OVERRUN_BP): boolean {
  return ceiling > 0n && amount > ceiling + pct(ceiling, rate);
}

/** Bills of quantities and progress statements with statutory deductions. */
export const contractEngine = {
  MAX_OVERRUN_BP,
  STATEMENT_STATUSES,
  STATEMENT_LABEL,
  CONTRACT_STATUSES,
  CONTRACT_LABEL,
  pct,
  boqValue,
  statementAmounts,
  progress,
  overCeiling,
} as const;

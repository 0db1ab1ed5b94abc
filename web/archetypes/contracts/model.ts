import { contractEngine, type ContractStatus, type StatementStatus } from "@/framework/engines";
import { bpToPercentText, percentRule, readPercent, readTypedNumber, serviceRialOrZero, toPersianDecimal, type PercentReading } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** An amount as the service sends it: decimal text of whole rials. */
type Amount = string;

export interface ContractSummary {
  id: EntityId;
  number: string;
  title: string;
  employer: string;
  amount: Amount;
  progress: number;
  overCeiling: boolean;
  held: Amount;
  margin: Amount;
  status: ContractStatus;
}

export interface BoqItem {
  id: EntityId;
  code: string;
  description: string;
  unit: string;
  qty: string;
  unitPrice: Amount;
}

export interface ProgressStatement {
  id: EntityId;
  number: string;
  date: string;
  title: string;
  cumulative: Amount;
  previous: Amount;
  gross: Amount;
  vat: Amount;
  retention: Amount;
  insurance: Amount;
  tax: Amount;
  advanceRecovery: Amount;
  otherDeductions: Amount;
  otherNote: string;
  payable: Amount;
  status: StatementStatus;
  quantities: { boqItemId: EntityId; qty: string }[];
}

export interface Contract extends ContractSummary {
  cumulative: Amount;
  retentionBp: number;
  insuranceBp: number;
  taxBp: number;
  advanceRecoveryBp: number;
  advance: Amount;
  advanceRemaining: Amount;
  revenue: Amount;
  cost: Amount;
  statements: ProgressStatement[];
  boq: BoqItem[];
  boqTotal: Amount;
}

export const CONTRACTS_KEY = ["contracts"] as const;
export const contractKey = (id: EntityId) => ["contract", String(id)] as const;
/** What every change on an open contract makes stale. */
export const contractWriteKeys = (id: EntityId) => [[...contractKey(id)], [...CONTRACTS_KEY]];

/** An amount from the service; text that is no whole number reads as 0. */
export const amountOf: (value: bigint | string | number | null | undefined) => bigint = serviceRialOrZero;

/**
 * A percentage typed on this page, as basis points: the Persian decimal sign
 * and "," both read as the decimal point; an empty box is 0; a text that is no
 * number is refused with the reader's message.
 */
export function readRate(text: string): PercentReading {
  return readPercent(text, { commaDecimal: true });
}

/** The rule of a rate box, the same as `readRate` reads by. */
export const RATE_RULE = percentRule({ commaDecimal: true });

/** Stored basis points as the page shows them: "۲٫۵٪". */
export function bpText(bp: number | null | undefined): string {
  return `${toPersianDecimal(bpToPercentText(bp ?? 0))}٪`;
}

/** How far the progress bar is filled: the progress, from 0 to 100 per cent. */
export function barWidth(progress: number): number {
  if (!Number.isFinite(progress)) return 0;
  return Math.min(100, Math.max(0, progress));
}

/** The latest approved statement, the base of the next one. */
export function lastApproved(statements: readonly ProgressStatement[]): ProgressStatement | null {
  for (let i = statements.length - 1; i >= 0; i--) if (statements[i].status === "approved") return statements[i];
  return null;
}

/** A bill row as the editor holds it: texts as typed. */
export interface BoqRow {
  code: string;
  description: string;
  unit: string;
  qty: string;
  unitPrice: bigint | null;
}


export function rowsOf(boq: readonly BoqItem[]): BoqRow[] {
  return boq.map((b) => ({
    code: b.code ?? "",
    description: b.description ?? "",
    unit: b.unit ?? "",
    qty: b.qty ?? "",
    unitPrice: /^\d+$/.test(b.unitPrice ?? "") ? BigInt(b.unitPrice) : null,
  }));
}

/** A typed quantity as the decimal text the service reads, or null when it cannot be read. */
export function qtyText(typed: string): string | null {
  const read = readTypedNumber(typed, "plainQuantity");
  if (!read.ok) return null;
  return read.value === null ? "" : read.text;
}

const sameQty = (a: string, b: string) => {
  const x = readTypedNumber(a, "plainQuantity");
  const y = readTypedNumber(b, "plainQuantity");
  return x.ok && y.ok ? x.value === y.value : a.trim() === b.trim();
};

/**
 * Whether the edited bill differs from the stored one: in the number of rows,
 * or row by row in code, description, unit, quantity or unit price. A code or
 * unit edited alone counts, so it is not lost at the next reload.
 */
export function boqChanged(rows: readonly BoqRow[], stored: readonly BoqItem[]): boolean {
  if (rows.length !== stored.length) return true;
  const base = rowsOf(stored);
  return rows.some((r, i) => {
    const s = base[i];
    return (
      r.code !== s.code ||
      r.description !== s.description ||
      r.unit !== s.unit ||
      !sameQty(r.qty, s.qty) ||
      (r.unitPrice ?? 0n) !== (s.unitPrice ?? 0n)
    );
  });
}

/** The value of one bill row at a quantity, by the contract engine. */
export function rowValue(qty: string, unitPrice: Amount): bigint {
  try {
    return contractEngine.boqValue([{ qty, unitPrice: amountOf(unitPrice) }]);
  } catch {
    return 0n;
  }
}

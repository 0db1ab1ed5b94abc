import type { IsoDate } from "@/framework/value";
import type { Employee } from "@/shared/lookups";
import type { Loan } from "./vocabulary";

export const CONTRACT_KINDS = Object.freeze({ permanent: "دائم", "fixed-term": "موقت", "part-time": "پاره‌وقت" });
export type ContractKind = keyof typeof CONTRACT_KINDS;

export interface Allowance {
  title: string;
  amount: string;
  insurable: boolean;
  taxable: boolean;
}
export interface Contract {
  id: string;
  number: number | string;
  kind: string;
  startsAt: string;
  dailyWage: string;
  housing: string;
  bon: string;
  allowances: Allowance[];
}
export interface EmployeeFile extends Employee {
  status: string;
  endDate: string | null;
  payable: string;
  contracts: Contract[];
  loans: Loan[];
  slips: { id: string; run: { year: number; month: number; kind: string }; workDays: number; gross: string; deductions: string; net: string }[];
}

export interface AllowanceRow {
  title: string;
  amount: bigint | null;
  insurable: boolean;
  taxable: boolean;
}

/** The body of a new employment order; allowances without a title or an amount are left out. */
export function contractBody(f: {
  kind: string;
  startsAt: IsoDate;
  endsAt: IsoDate | null;
  dailyWage: bigint | null;
  housing: bigint | null;
  bon: bigint | null;
  allowances: readonly AllowanceRow[];
}) {
  return {
    kind: f.kind,
    startsAt: f.startsAt,
    endsAt: f.endsAt,
    dailyWage: (f.dailyWage ?? 0n).toString(),
    housing: (f.housing ?? 0n).toString(),
    bon: (f.bon ?? 0n).toString(),
    notes: "",
    allowances: f.allowances
      .filter((a) => a.title.trim() !== "" && a.amount !== null && a.amount !== 0n)
      .map((a) => ({ title: a.title.trim(), amount: a.amount!.toString(), insurable: a.insurable, taxable: a.taxable })),
  };
}

import { fxToRial, type FxAmount } from "@/framework/sales";
import { formatMoney, readTypedNumber, toPersianDigits } from "@/framework/value";


export type ImportStage = "proforma" | "registered" | "shipped" | "arrived" | "cleared";

/** The stages in order, with the reference asked when a file moves on from one. */
export const IMPORT_STAGES: readonly { value: ImportStage; label: string; ref: string | null }[] = [
  { value: "proforma", label: "پیش‌فاکتور", ref: "شماره ثبت سفارش" },
  { value: "registered", label: "ثبت سفارش", ref: "شماره بارنامه" },
  { value: "shipped", label: "حمل", ref: null },
  { value: "arrived", label: "ورود به گمرک", ref: null },
  { value: "cleared", label: "ترخیص", ref: null },
];

export const COST_KINDS: readonly { value: string; label: string }[] = [
  { value: "freight", label: "کرایه حمل" },
  { value: "insurance", label: "بیمه باربری" },
  { value: "duties", label: "حقوق و عوارض گمرکی" },
  { value: "clearance", label: "ترخیص و حق‌العمل‌کاری" },
  { value: "bank", label: "کارمزد بانکی/حواله" },
  { value: "storage", label: "انبارداری و دموراژ" },
  { value: "other", label: "سایر" },
];

export interface ImportFile {
  id: string;
  number: string | number;
  title: string;
  supplier: string;
  currency: string;
  stage: ImportStage;
  stageLabel: string;
  proformaNo: string;
  proformaRate: string;
  orderRegNo: string;
  blNo: string;
  cottageNo: string;
  fxTotal: string;
  paidFx: string;
  paidRial: string;
  costTotal: string;
  landed: string;
  fxEffect: string;
  lines: {
    id: string;
    item: string;
    qty: string | number;
    fxUnitX100: string | number;
    fxTotal: string;
    landedCost: string | null;
    unitCost: string | null;
  }[];
  costs: { id: string; kindLabel: string; description: string; payee: string; amount: string }[];
}

/** A typed currency amount in hundredths; null while empty or unreadable. */
export function readFx(text: string): FxAmount | null {
  const read = readTypedNumber(text.trim(), "currency");
  return read.ok ? read.value : null;
}

/** A currency amount from the wire (decimal text) in hundredths; 0 when unreadable. */
export function wireFx(value: string | number | null | undefined): FxAmount {
  const read = readTypedNumber(value === null || value === undefined ? "" : String(value), { decimals: 2, allowNegative: true });
  return read.ok && read.value !== null ? read.value : 0n;
}

/** A currency amount for the screen: whole units grouped by "٬", ".", two digits, all Persian. */
export function fxText(hundredths: FxAmount): string {
  const negative = hundredths < 0n;
  const abs = negative ? -hundredths : hundredths;
  const text = formatMoney(abs / 100n) + "٫" + toPersianDigits(String(abs % 100n).padStart(2, "0"));
  return (negative ? "-" : "") + text;
}

/** The rial value of a transfer, rounded half up to the rial; null without an amount or rate. */
export function transferValue(text: string, rate: bigint | null): bigint | null {
  const fx = readFx(text);
  return fx === null || rate === null ? null : fxToRial(fx, rate);
}

/** What is left to transfer of a file. */
export function remainingFx(file: Pick<ImportFile, "fxTotal" | "paidFx">): FxAmount {
  return wireFx(file.fxTotal) - wireFx(file.paidFx);
}

/** The stage after a file's, or null for a cleared (or unknown) one. */
export function stageAfter(stage: ImportStage): (typeof IMPORT_STAGES)[number] | null {
  const i = IMPORT_STAGES.findIndex((s) => s.value === stage);
  return i < 0 || i + 1 >= IMPORT_STAGES.length ? null : IMPORT_STAGES[i + 1];
}

/** A currency code as typed: Latin letters only, upper-cased, at most three. */
export function currencyText(text: string): string {
  return text.replace(/[^a-zA-Z]/g, "").toUpperCase().slice(0, 3);
}


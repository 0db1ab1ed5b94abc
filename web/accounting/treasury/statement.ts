import { toLatinDigits, type IsoDate } from "@/framework/value";
import { jalaliToIso } from "@/frame/inputs";

/** One line of a pasted bank statement: deposits positive, withdrawals negative. */
export interface StatementLine {
  date: IsoDate;
  /** An optional "-" and decimal digits, in rials. */
  amount: string;
  description: string;
}

/**
 * An amount grouped in threes by commas ("2,500,000", "-1,200") standing as a
 * whole field between separators. Read plainly, its commas would split it
 * into fields and the amount would be its first group.
 */
const D = "[0-9\u06F0-\u06F9\u0660-\u0669]";
const COMMA_GROUPED = new RegExp(`(^|[,\\t;])([ \\t]*)(-?${D}{1,3}(?:,${D}{3})+)(?=[ \\t]*(?:[,\\t;]|$))`, "g");
const SEPARATORS = /[,\t;]/;
const DATE_TEXT = /^\d{4}\/\d{1,2}\/\d{1,2}$/;
const AMOUNT = /^-?\d+$/;

/**
 * Reads pasted statement text: one line per row, fields split at commas, tabs
 * and semicolons; a Jalali date (Persian digits and "-" accepted), an amount
 * (its digits and sign; "٬" and spaces dropped; comma grouping kept whole),
 * then the description. Lines without a valid date or amount are left out.
 */
export function parseStatementText(text: string): StatementLine[] {
  const out: StatementLine[] = [];
  // A statement repeats its dates: read each distinct date text once.
  const dates = new Map<string, string | null>();
  const dateOf = (field: string) => {
    const key = toLatinDigits(field).replace(/-/g, "/");
    let date = dates.get(key);
    if (date === undefined) {
      date = DATE_TEXT.test(key) ? jalaliToIso(key) : null;
      dates.set(key, date);
    }
    return date;
  };
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line === "") continue;
    const joined = line.replace(COMMA_GROUPED, (_m, sep: string, space: string, n: string) => sep + space + n.replace(/,/g, ""));
    const fields = joined.split(SEPARATORS).map((f) => f.trim());
    const date = dateOf(fields[0]);
    const amount = toLatinDigits(fields[1] ?? "").replace(/[^0-9-]/g, "");
    if (date === null || !AMOUNT.test(amount)) continue;
    out.push({ date, amount, description: fields.slice(2).join(" ") });
  }
  return out;
}

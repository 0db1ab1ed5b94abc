import { readRialText, toLatinDigits, type IsoDate } from "@/framework/value";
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

/**
 * The amount field of a statement line, in whole rials as the rial reader
 * reads every amount ("." and "٫" only as thousands marks, so "12.50" is no
 * amount rather than 1250); a "-" anywhere but first makes it no amount.
 */
function statementAmount(field: string): string | null {
  const text = toLatinDigits(field).replace(/\s+/g, "");
  if (/(?!^)-/.test(text)) return null;
  const read = readRialText(text, true);
  return read.ok && read.value !== null ? read.value.toString() : null;
}

/**
 * Reads pasted statement text: one line per row, fields split at commas, tabs
 * and semicolons; a Jalali date (Persian digits and "-" accepted), an amount
 * (read as whole rials: a leading sign; "٬" and spaces dropped; "." and "٫"
 * only as thousands marks; comma grouping kept whole),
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
    const amount = statementAmount(fields[1] ?? "");
    if (date === null || amount === null) continue;
    out.push({ date, amount, description: fields.slice(2).join(" ") });
  }
  return out;
}

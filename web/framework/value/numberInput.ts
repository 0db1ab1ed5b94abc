import { foldNumberText, toLatinDigits, toPersianDecimal } from "./digits";
import { parseScaled, scaledToText } from "./money";

/**
 * The one reader of typed numbers. Every number field folds what the user
 * typed through here first, then applies its own rule; a value that cannot be
 * read is refused with a message and never becomes null or 0.
 */
export interface NumberFieldRule {
  /** Fraction digits the field accepts (default 0: whole numbers only). */
  decimals?: number;
  /** Whether a leading "-" is accepted (default false). */
  allowNegative?: boolean;
  /** Whether "," and "٬" are taken as thousands separators and dropped (default true). */
  grouping?: boolean;
  /** Whether "/" is read as the decimal point as well as "." and "٫" (default false). */
  slashDecimal?: boolean;
  /** Whether "," is read as the decimal point (default false); it is then no thousands mark. */
  commaDecimal?: boolean;
  /** Whether the minus signs "−" (U+2212) and "–" (U+2013) are read as "-" (default false). */
  unicodeMinus?: boolean;
  /**
   * Whether the field holds whole rials, read by `readRialText` like every
   * amount box ("12.000" is 12000, "12.5" is refused); `decimals`, `grouping`
   * and `slashDecimal` do not apply then (default false).
   */
  rial?: boolean;
  /** When given (decimal text such as "0.5"), only multiples of it are accepted. */
  step?: string;
}

/** The rule of a number field that holds an amount of whole rials. */
export const RIAL_RULE: NumberFieldRule = { rial: true };

export type TypedNumber =
  /** `value` is scaled by 10^decimals; `text` is its plain decimal form with Latin digits. */
  | { ok: true; value: bigint; text: string }
  /** The field was left empty (only white space). */
  | { ok: true; value: null; text: "" }
  | { ok: false; error: string };

/**
 * The named rules of number fields: a page says `rule="quantity"` instead of
 * declaring the object. A field whose rule is none of these (a prescription's
 * quarter steps) keeps its own `NumberFieldRule`.
 */
export const NUMBER_RULES = {
  /** A whole count: people, pieces, nights, copies. */
  count: { decimals: 0 },
  /** A whole number that may be below zero: a floor, an adjustment. */
  signedCount: { decimals: 0, allowNegative: true },
  /** A year or another whole number shown without grouping. */
  year: { decimals: 0, grouping: false },
  /** A whole count on a line page, where "/" is a decimal point too: "2/7" cartons is a fraction, refused. */
  lineCount: { decimals: 0, slashDecimal: true },
  /** A whole number typed like a code, where "," is no thousands mark: a tooth, an instalment count, a document number. */
  plainCount: { decimals: 0, grouping: false },
  /** A stock quantity: up to three fraction digits, as the stock keeps them. */
  quantity: { decimals: 3 },
  /** A stock quantity that may be below zero: a count's difference, an adjustment. */
  signedQuantity: { decimals: 3, allowNegative: true },
  /** A quantity where "," is no thousands mark: refused, never dropped. */
  plainQuantity: { decimals: 3, grouping: false },
  /** A quantity on a line page, where "/" is a decimal point too. */
  lineQuantity: { decimals: 3, slashDecimal: true },
  /** A weight in kilograms: up to three fraction digits (grams). */
  weight: { decimals: 3 },
  /** A length, area or unit factor: up to six fraction digits. */
  measure: { decimals: 6 },
  /** A length or area on a line page, where "/" is a decimal point too. */
  lineMeasure: { decimals: 6, slashDecimal: true },
  /** A weight or piece count on the weighbridge pages: "/" is a decimal point too; fractions as the scale sends them. */
  scaleWeight: { decimals: 12, slashDecimal: true },
  /** A percent with two fraction digits (a discount, a share). */
  percent: { decimals: 2 },
  /**
   * A percent kept in basis points (`readPercent`, `numbers.bp`): fractions
   * as typed, rounded to a hundredth of a percent when read; "," is no
   * thousands mark here and is refused.
   */
  percentBp: { decimals: 12, grouping: false },
  /** The same on a line page, where "/" is a decimal point too. */
  linePercentBp: { decimals: 12, grouping: false, slashDecimal: true },
  /** A percent that may be below zero (a price change). */
  signedPercent: { decimals: 2, allowNegative: true },
  /** Hours with two fraction digits. */
  hours: { decimals: 2 },
  /** Hours worked, in quarter hours: overtime, night and holiday work. */
  quarterHours: { decimals: 2, step: "0.25" },
  /** A rate or factor (markup, penalty, multiplier): up to six fraction digits. */
  rate: { decimals: 6 },
  /** An exact ratio sent as typed (a commission percent): twelve fraction digits, no grouping. */
  ratio: { decimals: 12, grouping: false },
  /** A temperature: below zero allowed, with the typographic minus signs. */
  temperature: { decimals: 3, allowNegative: true, unicodeMinus: true },
  /** An amount of a foreign currency: two fraction digits, no grouping. */
  currency: { decimals: 2, grouping: false },
  /** Whole rials, read as every amount box reads them. */
  rial: { rial: true },
} as const satisfies Record<string, NumberFieldRule>;

/** The name of a rule in `NUMBER_RULES`. */
export type NumberRuleName = keyof typeof NUMBER_RULES;

/** A number field's rule: a name from `NUMBER_RULES`, or a rule of its own. */
export type NumberRule = NumberRuleName | NumberFieldRule;

/** The rule object of a named or given rule (none: whole numbers). */
export function numberRule(rule: NumberRule | undefined): NumberFieldRule {
  if (rule === undefined) return {};
  if (typeof rule === "string") {
    const named: NumberFieldRule | undefined = (NUMBER_RULES as Record<string, NumberFieldRule>)[rule];
    if (!named) throw new Error("Unknown number rule: " + rule);
    return named;
  }
  return rule;
}

/** Reads a typed number by the field's rule (named or given); see `TypedNumber`. */
export function readTypedNumber(text: string | null | undefined, given: NumberRule = {}): TypedNumber {
  const rule = numberRule(given);
  const { decimals = 0, allowNegative = false, grouping = true, slashDecimal = false, commaDecimal = false, unicodeMinus = false, step } = rule;
  const raw = text ?? "";
  // What a refusal echoes: a number box hands a typed "٫" back as ".", so
  // between Persian digits the sign is drawn as the user typed it.
  const shown = raw.replace(/([۰-۹])\.(?=[۰-۹])/g, "$1٫");
  if (rule.rial) {
    const read = readRialText(unicodeMinus ? raw.replace(/[\u2212\u2013]/g, "-") : raw, allowNegative);
    if (!read.ok) return read;
    return read.value === null ? { ok: true, value: null, text: "" } : { ok: true, value: read.value, text: read.value.toString() };
  }
  let marked = raw;
  if (slashDecimal) marked = marked.replace(/\//g, ".");
  if (commaDecimal) marked = marked.replace(/,/g, ".");
  if (unicodeMinus) marked = marked.replace(/[\u2212\u2013]/g, "-");
  const folded = foldNumberText(marked, grouping);
  if (folded === "") return { ok: true, value: null, text: "" };
  const invalid = { ok: false as const, error: "عدد نامعتبر: " + shown };
  if (!/^-?(\d+\.?\d*|\.\d+)$/.test(folded)) return invalid;
  if (!allowNegative && folded.startsWith("-")) return invalid;
  if (folded.replace(/^-/, "").split(".")[0].replace(/^0+/, "").length > RIAL_MAX_DIGITS) return { ok: false, error: NUMBER_TOO_LONG_ERROR };
  try {
    const value = parseScaled(folded, decimals);
    if (step !== undefined) {
      const unit = parseScaled(step, decimals);
      if (unit > 0n && value % unit !== 0n) return { ok: false, error: `مقدار باید مضربی از ${toPersianDecimal(step)} باشد: ` + shown };
    }
    return { ok: true, value, text: scaledToText(value, decimals) };
  } catch (e) {
    const message = e instanceof Error ? e.message : "";
    // Report the text as the user typed it, not its folded form.
    const head = message.slice(0, message.lastIndexOf(": ") + 2);
    return { ok: false, error: head ? head + shown : invalid.error };
  }
}

/**
 * Like `readTypedNumber`, for a field that must hold a number: an empty or
 * unreadable text throws a range error with the refusal message.
 */
export function requireTypedNumber(text: string | null | undefined, rule: NumberRule = {}): bigint {
  const r = readTypedNumber(text, rule);
  if (!r.ok) throw new RangeError(r.error);
  if (r.value === null) throw new RangeError("عدد نامعتبر: " + (text ?? ""));
  return r.value;
}

/**
 * Not for pages: a box keeps what was typed and the reader refuses what it
 * cannot read. Keeps what a number box may hold while typing: the text is folded first
 * ("۱٫۵" → "1.5", "12,5" → "125"), then only digits stay, with one "." when
 * `decimal` and a leading "-" when `negative`.
 */
export function filterNumberText(text: string, opts: { decimal?: boolean; negative?: boolean } = {}): string {
  const folded = foldNumberText(text);
  let out = "";
  let dot = false;
  for (const ch of folded) {
    if (ch >= "0" && ch <= "9") out += ch;
    else if (ch === "." && opts.decimal && !dot) {
      out += ch;
      dot = true;
    } else if (ch === "-" && opts.negative && out === "") out += ch;
  }
  return out;
}

/**
 * Not for pages (see `scripts/typed-numbers.test.ts`): a page reads a typed
 * count with `readTypedNumber(text, "count")`, which refuses "200.5".
 * A whole number read leniently:
 * digits folded to Latin, every other character dropped (a point is dropped,
 * not honoured: "200.5" reads 2005), empty 0. A grouping mark is honoured
 * only where it groups by threes ("1,250" is 1250); anywhere else ("1,5") the
 * text is no number and reads 0, never 15.
 */
export function digitsOnly(text: string | null | undefined): number {
  if (misgrouped(text)) return 0;
  const digits = filterNumberText(text ?? "");
  return digits === "" ? 0 : Number(digits);
}

/**
 * Not for pages: a typed decimal is read with `readTypedNumber` by its rule.
 * A decimal number read leniently: digits folded to Latin, "٫" to ".", only
 * the digits and the first "." kept, everything else dropped; empty 0. A
 * misplaced grouping mark ("1,5") makes it no number: 0.
 */
export function digitsAndDot(text: string | null | undefined): number {
  if (misgrouped(text)) return 0;
  const kept = filterNumberText(text ?? "", { decimal: true });
  if (kept === "" || kept === ".") return 0;
  return Number(kept);
}

/** Whether the text holds a grouping mark that does not group its digits by threes. */
function misgrouped(text: string | null | undefined): boolean {
  const folded = foldNumberText((text ?? "").replace(/[^0-9\u06F0-\u06F9\u0660-\u0669.,\u066B\u066C-]/g, ""));
  return /[,\u066C]/.test(folded);
}

export type LineNumber = { ok: true; value: number | null } | { ok: false; error: string };

/**
 * A number typed on a line page: Persian and Arabic-Indic digits folded, "٫"
 * and "/" read as the decimal point, at most `decimals` fraction digits (0: a
 * whole count). Empty reads null; text that is no number is refused with the
 * reader's message, never sent as 0.
 */
export function readLineNumber(text: string | null | undefined, decimals = 3): LineNumber {
  const read = readTypedNumber(text, { decimals, slashDecimal: true });
  if (!read.ok) return read;
  return { ok: true, value: read.value === null ? null : Number(read.text) };
}

/**
 * The rule of the line pages' decimal fields (lengths, areas, metres, tons):
 * "/" is a decimal point too, grouping marks are dropped, up to six fraction
 * digits.
 */
export const LINE_DECIMAL: NumberFieldRule = { decimals: 6, slashDecimal: true };

/** A typed number as the service takes it: `blank` when left empty, undefined when the reader refuses it. */
export function typedNumberOr<T>(text: string | null | undefined, rule: NumberRule, blank: T): number | T | undefined {
  const read = readTypedNumber(text, rule);
  if (!read.ok) return undefined;
  return read.value === null ? blank : Number(read.text);
}

/**
 * A line page's typed decimal as a number: empty reads 0, a text the reader
 * refuses gives null (the field shows the refusal and the page sends nothing).
 */
export function lineDecimal(text: string | null | undefined, rule: NumberRule = LINE_DECIMAL): number | null {
  return typedNumberOr(text, rule, 0) ?? null;
}

/** What `readCount` gives: the count, or the reader's refusal. */
export type ReadCount = { ok: true; value: number } | { ok: false; error: string };

/**
 * A whole count as typed, through `readTypedNumber`: empty gives `empty`, a
 * count outside `min`..`max` is clamped into it, and text that does not read
 * as a whole number is refused with the reader's message (never 0).
 */
export function readCount(
  text: string | null | undefined,
  { min, max, empty }: { min: number; max?: number; empty: number },
): ReadCount {
  const read = readTypedNumber(text);
  if (!read.ok) return read;
  if (read.value === null) return { ok: true, value: empty };
  let value = read.value;
  if (value < BigInt(min)) value = BigInt(min);
  if (max !== undefined && value > BigInt(max)) value = BigInt(max);
  return { ok: true, value: Number(value) };
}

/**
 * The most digits a rial amount box takes: an amount kept by the service as a
 * signed 64-bit integer holds every 18-digit number (up to 9,223,372,036,854,775,807
 * but not every 19-digit one), so a longer amount is refused before it is sent.
 */
export const RIAL_MAX_DIGITS = 18;

/** Why a typed rial amount with a fraction (or a misplaced thousands mark) is refused. */
export const RIAL_FRACTION_ERROR = "مبلغ به ریال است و اعشار ندارد";
/** Why a typed rial amount longer than `RIAL_MAX_DIGITS` is refused. */
export const RIAL_TOO_LONG_ERROR = "مبلغ بیش از ۱۸ رقم است";
/** Why a typed number (a quantity, a count) with more whole digits than an amount may have is refused. */
export const NUMBER_TOO_LONG_ERROR = "عدد بیش از ۱۸ رقم است";

export type RialReading = { ok: true; value: bigint | null } | { ok: false; error: string };

/**
 * What a rial amount box keeps of the typed text: digits folded to Latin, the
 * marks ".", "٫", "," and "٬", and a leading "-" when negatives are allowed;
 * every other character (letters, spaces, a "-" inside the digits) dropped.
 */
export function cleanRialText(typed: string, allowNegative = false): string {
  let s = toLatinDigits(String(typed)).replace(/[^0-9.,\u066B\u066C\-]/g, "");
  s = s.replace(/(?!^)-/g, "");
  if (!allowNegative) s = s.replace(/-/g, "");
  return s;
}

/**
 * Reads a typed amount of whole rials. Rials have no fraction, so "." and
 * "٫" are thousands marks like "," and "٬", and a mark counts only where the
 * marks group the digits by threes: one to three digits, then groups of
 * exactly three ("12.000" is 12000, "1.250,000" and "۱٬۲۵۰٬۰۰۰" 1250000).
 * Anywhere else a mark would make a fraction or multiply the amount ("12.5",
 * "1,5", "1,2345", "1234,567", "12.") and the text is refused. An empty
 * text (or a lone "-", or grouping marks alone) has no value; more than
 * `RIAL_MAX_DIGITS` digits are refused.
 */
export function readRialText(typed: string, allowNegative = false): RialReading {
  const s = cleanRialText(typed, allowNegative);
  const negative = s.startsWith("-");
  const body = negative ? s.slice(1) : s;
  if (/^[,\u066C]*$/.test(body)) return { ok: true, value: null };
  const groups = body.split(/[.,\u066B\u066C]/);
  if (groups.length > 1 && (!/^\d{1,3}$/.test(groups[0]) || groups.slice(1).some((g) => !/^\d{3}$/.test(g)))) {
    return { ok: false, error: RIAL_FRACTION_ERROR };
  }
  const significant = groups.join("").replace(/^0+(?=\d)/, "");
  if (significant.length > RIAL_MAX_DIGITS) return { ok: false, error: RIAL_TOO_LONG_ERROR };
  const value = BigInt(significant);
  return { ok: true, value: negative ? -value : value };
}

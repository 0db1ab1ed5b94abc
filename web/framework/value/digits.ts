/** Persian digits, the screen form of numbers (U+06F0 to U+06F9). */
export const PERSIAN_DIGITS = "۰۱۲۳۴۵۶۷۸۹";
/** Arabic-Indic digits (U+0660 to U+0669), accepted as input. */
export const ARABIC_INDIC_DIGITS = "٠١٢٣٤٥٦٧٨٩";
/** Thousands separator on screen (U+066C). */
export const PERSIAN_THOUSANDS_SEPARATOR = "٬";
/** Decimal point on screen (U+066B). */
export const PERSIAN_DECIMAL_POINT = "٫";

/** What the screen shows for a value that is missing: no "undefined", "null" or "NaN". */
export const NO_VALUE = "—";

/** A value as a message names it ("عدد نامعتبر: …"): as it is, or "—" when it is missing. */
export function shownValue(value: unknown): string {
  return value === undefined || value === null || (typeof value === "number" && Number.isNaN(value)) ? NO_VALUE : String(value);
}

/**
 * Writes any value as text in Persian digits. Between Persian digits a Latin
 * "." or "," would read as a third number format, so the marks between digits
 * become Persian too: a "." between two digits is the decimal sign "٫", and a
 * "," between digits before a group of exactly three is the thousands mark "٬"
 * ("-1,234.50" gives "-۱٬۲۳۴٫۵۰"). Every other character is kept as it is.
 * A value to be copied (a code, a rate pasted elsewhere) is no number to
 * write this way: it is shown as it is in the kit's code piece. A missing
 * value (undefined, null, NaN) is "—".
 */
export function toPersianDigits(value: unknown): string {
  const text = shownValue(value);
  if (text === NO_VALUE) return NO_VALUE;
  return text
    .replace(/([0-9\u06F0-\u06F9])\.(?=[0-9\u06F0-\u06F9])/g, "$1" + PERSIAN_DECIMAL_POINT)
    .replace(/([0-9\u06F0-\u06F9]),(?=[0-9\u06F0-\u06F9]{3}(?![0-9\u06F0-\u06F9]))/g, "$1" + PERSIAN_THOUSANDS_SEPARATOR)
    .replace(/[0-9]/g, (d) => PERSIAN_DIGITS[d.charCodeAt(0) - 48]);
}

/**
 * A decimal number in Persian digits, its point written "٫": "21.7" gives
 * "۲۱٫۷", "-0.5" gives "-۰٫۵". The same as `toPersianDigits`, kept under the
 * name that says a fraction is expected.
 */
export function toPersianDecimal(value: unknown): string {
  return toPersianDigits(value);
}

/**
 * A run of digits grouped by threes from the right with `separator`
 * ("1234567" gives "1,234,567" with ","). One pass over the digits, however
 * many there are.
 */
export function groupByThrees(digits: string, separator: string): string {
  const head = digits.length % 3 || 3;
  const groups = [digits.slice(0, head)];
  for (let i = head; i < digits.length; i += 3) groups.push(digits.slice(i, i + 3));
  return groups.join(separator);
}

/** Replaces Persian and Arabic-Indic digits by Latin digits; every other character is kept. */
export function toLatinDigits(text: string): string {
  return String(text).replace(/[\u06F0-\u06F9\u0660-\u0669]/g, (d) => {
    const code = d.charCodeAt(0);
    return String.fromCharCode(48 + (code >= 0x06f0 ? code - 0x06f0 : code - 0x0660));
  });
}

/**
 * The digits of a typed code or number, as Latin digits: Persian and
 * Arabic-Indic digits are folded first, then every other character (spaces,
 * dashes, letters) is dropped: "۶۰۳۷-٩٩ 11" gives "60379911".
 */
export function typedDigits(text: string): string {
  return toLatinDigits(String(text)).replace(/[^0-9]/g, "");
}

/**
 * A grouping mark counts only where it groups the whole part of a number by
 * threes: one to three digits, then groups of exactly three ("1,234,567.5").
 */
const WELL_GROUPED = /^(-?)(\d{1,3}(?:[,\u066C]\d{3})+)(\.\d*)?$/;

/**
 * Takes the grouping marks "," and "٬" out of folded number text (Latin
 * digits, "." as the point) where they group the whole part by threes
 * ("1,234.5" gives "1234.5"). A mark anywhere else ("1,5", "12,50",
 * "1,5000", a mark after the point) is left where it stands, so the reader
 * that follows refuses the text rather than read it ten times over.
 */
export function ungroupDigits(folded: string): string {
  if (!/[,\u066C]/.test(folded)) return folded;
  const m = WELL_GROUPED.exec(folded);
  return m ? m[1] + m[2].replace(/[,\u066C]/g, "") + (m[3] ?? "") : folded;
}

/**
 * Folds typed text to the plain form the number rules read: Persian and
 * Arabic-Indic digits to Latin, "٫" to ".", white space removed, and the
 * grouping marks "," and "٬" taken out where they group by threes
 * (`ungroupDigits`; left in, to be refused, anywhere else) unless `grouping`
 * is false.
 */
export function foldNumberText(text: string, grouping = true): string {
  const s = toLatinDigits(String(text)).replace(/\u066B/g, ".").replace(/\s+/g, "");
  return grouping ? ungroupDigits(s) : s;
}

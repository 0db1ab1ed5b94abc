/** Persian digits, the screen form of numbers (U+06F0 to U+06F9). */
export const PERSIAN_DIGITS = "۰۱۲۳۴۵۶۷۸۹";
/** Arabic-Indic digits (U+0660 to U+0669), accepted as input. */
export const ARABIC_INDIC_DIGITS = "٠١٢٣٤٥٦٧٨٩";
/** Thousands separator on screen (U+066C). */
export const PERSIAN_THOUSANDS_SEPARATOR = "٬";
/** Decimal point on screen (U+066B). */
export const PERSIAN_DECIMAL_POINT = "٫";

/** Writes any value as text with each Latin digit replaced by its Persian digit. */
export function toPersianDigits(value: unknown): string {
  return String(value).replace(/[0-9]/g, (d) => PERSIAN_DIGITS[d.charCodeAt(0) - 48]);
}

/**
 * A decimal number in Persian digits, its point written "٫": "21.7" gives
 * "۲۱٫۷", "-0.5" gives "-۰٫۵". Only a "." between two digits is a point; any
 * other character is kept as it is.
 */
export function toPersianDecimal(value: unknown): string {
  return toPersianDigits(String(value).replace(/(\d)\.(?=\d)/g, "$1" + PERSIAN_DECIMAL_POINT));
}

/** Replaces Persian and Arabic-Indic digits by Latin digits; every other character is kept. */
export function toLatinDigits(text: string): string {
  return String(text).replace(/[\u06F0-\u06F9\u0660-\u0669]/g, (d) => {
    const code = d.charCodeAt(0);
    return String.fromCharCode(48 + (code >= 0x06f0 ? code - 0x06f0 : code - 0x0660));
  });
}

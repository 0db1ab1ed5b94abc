import { ungroupDigits } from "@/framework/value";

/** The notice of a scale line that holds no number. */
export const SCALE_NO_NUMBER = "عدد معتبری از باسکول دریافت نشد";

/**
 * A weight as typed or read from the scale, in the form the weighbridge
 * sends: Persian digits (U+06F0 to U+06F9) to Latin, "٫" and "/" to ".",
 * surrounding blanks trimmed, the grouping marks "," and "٬" removed where
 * they group the whole part by threes (elsewhere, as in "1,5", they stay and
 * the reader refuses the text). Arabic-Indic digits are left as they are: the
 * scale's rule reads Persian digits only.
 */
export function normalizeWeightText(text: string): string {
  return ungroupDigits(
    String(text)
      .replace(/[\u06F0-\u06F9]/g, (d) => String.fromCharCode(48 + d.charCodeAt(0) - 0x06f0))
      .replace(/[\u066B/]/g, ".")
      .trim(),
  );
}

/**
 * The kilograms in a scale's line: the first number in it, exactly as
 * written (leading zeros kept; a sign before it and whatever follows are
 * dropped), its digits Persian or Latin and its point ".", "٫" or "/". A
 * comma ("," or "٬") in the number is a thousands mark only where exactly
 * three digits follow it ("12,500" is 12500, "1,234.5" is 1234.5); a single
 * comma otherwise is the indicator's decimal comma ("12,5" is 12.5). A line
 * without a number, or with one its marks leave ambiguous ("1.234,5",
 * "1,234,5"), throws `SCALE_NO_NUMBER`.
 */
export function parseScaleKg(line: string): string {
  const text = String(line)
    .replace(/[\u06F0-\u06F9]/g, (d) => String.fromCharCode(48 + d.charCodeAt(0) - 0x06f0))
    .replace(/[\u066B/]/g, ".");
  const run = /\d+(?:[.,\u066C]\d+)*/.exec(text);
  if (!run) throw new Error(SCALE_NO_NUMBER);
  const kg = scaleNumber(run[0]);
  if (kg === null) throw new Error(SCALE_NO_NUMBER);
  return kg;
}

/** A run of digits and marks as a decimal text, or null when its commas cannot be read. */
function scaleNumber(run: string): string | null {
  // Digit groups at the even places, the marks between them at the odd ones.
  const pieces = run.split(/([.,\u066C])/);
  const groups = pieces.filter((_, i) => i % 2 === 0);
  const marks = pieces.filter((_, i) => i % 2 === 1);
  const commas = marks.filter((m) => m !== ".").length;
  if (commas === 0) return groups.length > 1 ? `${groups[0]}.${groups[1]}` : groups[0];
  const point = marks.indexOf(".");
  // Thousands marks: every comma before three digits, and at most one point, after the last of them.
  const grouped = marks.every((m, i) => (m === "." ? i === point : groups[i + 1].length === 3 && (point < 0 || i < point)));
  if (grouped) {
    const whole = groups.slice(0, point < 0 ? groups.length : point + 1).join("");
    return point < 0 ? whole : `${whole}.${groups[point + 1]}`;
  }
  if (marks.length === 1) return `${groups[0]}.${groups[1]}`;
  return null;
}

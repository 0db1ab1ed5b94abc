/** The notice of a scale line that holds no number. */
export const SCALE_NO_NUMBER = "عدد معتبری از باسکول دریافت نشد";

/**
 * A weight as typed or read from the scale, in the form the weighbridge
 * sends: Persian digits (U+06F0 to U+06F9) to Latin, "٫" and "/" to ".", the
 * grouping marks "," and "٬" removed, surrounding blanks trimmed. Arabic-Indic
 * digits are left as they are: the scale's rule reads Persian digits only.
 */
export function normalizeWeightText(text: string): string {
  return String(text)
    .replace(/[\u06F0-\u06F9]/g, (d) => String.fromCharCode(48 + d.charCodeAt(0) - 0x06f0))
    .replace(/[\u066B/]/g, ".")
    .replace(/[,\u066C]/g, "")
    .trim();
}

/**
 * The kilograms in a scale's line: the first run of Latin digits with an
 * optional fraction after `normalizeWeightText`, exactly as matched (leading
 * zeros kept; a sign before it and whatever follows are dropped). A line
 * without one throws `SCALE_NO_NUMBER`.
 */
export function parseScaleKg(line: string): string {
  const match = /\d+(\.\d+)?/.exec(normalizeWeightText(line));
  if (!match) throw new Error(SCALE_NO_NUMBER);
  return match[0];
}

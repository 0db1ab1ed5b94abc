/**
 * Splits typed text into its pieces at any of the `separators` characters and
 * at white space; empty pieces are dropped. With the default separators ","
 * and "،" it reads serial numbers typed in one box.
 */
export function splitList(text: string | null | undefined, separators = ",،"): string[] {
  const escaped = Array.from(separators, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0")).join("");
  const pattern = new RegExp(`[\\s${escaped}]+`);
  return String(text ?? "")
    .split(pattern)
    .filter((s) => s !== "");
}

/**
 * The sum of money amounts as the service sends them (whole rials as decimal
 * text, "-" allowed); null, undefined and "" count as zero. A text that is not
 * a whole number throws a range error rather than being counted wrong.
 */
export function sumAmounts(texts: readonly (string | null | undefined)[]): bigint {
  let sum = 0n;
  // Amounts of up to 15 characters (under 10^15) are added as numbers, which
  // stay exact while the running part is below FLUSH; it is carried into the
  // big integer before it could reach 2^53.
  let part = 0;
  // An indexed loop: an iterator's step objects would be garbage made per row
  // of a long list, before the engine has optimised the loop.
  for (let i = 0; i < texts.length; i++) {
    const t = texts[i];
    const s = (t ?? "").trim();
    if (s === "") continue;
    if (!AMOUNT.test(s)) throw new RangeError("مبلغ نامعتبر: " + s);
    if (s.length > 15) {
      sum += BigInt(s);
      continue;
    }
    part += Number(s);
    if (part >= FLUSH || part <= -FLUSH) {
      sum += BigInt(part);
      part = 0;
    }
  }
  return sum + BigInt(part);
}

const AMOUNT = /^-?\d+$/;
const FLUSH = Number.MAX_SAFE_INTEGER - 1e15;

/** The list with `value` added at the end when absent, or removed when present. */
export function toggleInList<T>(list: readonly T[], value: T): T[] {
  return list.includes(value) ? list.filter((v) => v !== value) : [...list, value];
}

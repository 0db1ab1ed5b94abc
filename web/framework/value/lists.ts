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
  for (const t of texts) {
    const s = (t ?? "").trim();
    if (s === "") continue;
    if (!/^-?\d+$/.test(s)) throw new RangeError("مبلغ نامعتبر: " + s);
    sum += BigInt(s);
  }
  return sum;
}

/** The list with `value` added at the end when absent, or removed when present. */
export function toggleInList<T>(list: readonly T[], value: T): T[] {
  return list.includes(value) ? list.filter((v) => v !== value) : [...list, value];
}

import { toLatinDigits, toPersianDigits } from "./digits";
import { formatMoney } from "./money";

const ONES = ["", "یک", "دو", "سه", "چهار", "پنج", "شش", "هفت", "هشت", "نه"];
const TEENS = ["ده", "یازده", "دوازده", "سیزده", "چهارده", "پانزده", "شانزده", "هفده", "هجده", "نوزده"];
const TENS = ["", "", "بیست", "سی", "چهل", "پنجاه", "شصت", "هفتاد", "هشتاد", "نود"];
const HUNDREDS = ["", "صد", "دویست", "سیصد", "چهارصد", "پانصد", "ششصد", "هفتصد", "هشتصد", "نهصد"];
const SCALES = ["", "هزار", "میلیون", "میلیارد", "تریلیون", "کوادریلیون", "کوینتیلیون"];

function groupWords(n: number): string {
  const parts: string[] = [];
  const h = Math.floor(n / 100);
  const rest = n % 100;
  if (h) parts.push(HUNDREDS[h]);
  if (rest >= 10 && rest < 20) parts.push(TEENS[rest - 10]);
  else {
    const t = Math.floor(rest / 10);
    const u = rest % 10;
    if (t) parts.push(TENS[t]);
    if (u) parts.push(ONES[u]);
  }
  return parts.join(" و ");
}

function toWhole(value: number | string | bigint): bigint | null {
  if (typeof value === "bigint") return value;
  if (typeof value === "number") return Number.isInteger(value) ? BigInt(value) : null;
  const text = toLatinDigits(String(value)).trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : null;
}

/** Below this the scale words reach ("کوینتیلیون" is the last); above it the words line shows the digits. */
const WORDS_LIMIT = 10n ** BigInt(3 * SCALES.length);

/**
 * A whole number in Persian words ("یک هزار و دویست و سی و چهار"). It never
 * throws, since it only labels an amount shown beside it: a number beyond the
 * scale words (10^21 or more) is given as its digits, grouped and in Persian
 * digits, and a value that is no whole number as it came, in Persian digits.
 */
export function numberToWords(value: number | string | bigint): string {
  const n = toWhole(value);
  if (n === null) return toPersianDigits(String(value).trim());
  if (n === 0n) return "صفر";
  if (n >= WORDS_LIMIT || n <= -WORDS_LIMIT) return formatMoney(n);
  if (n < 0n) return "منفی " + numberToWords(-n);
  const groups: string[] = [];
  let rest = n;
  for (let i = 0; rest > 0n; i++) {
    const g = Number(rest % 1000n);
    rest /= 1000n;
    if (g === 0) continue;
    groups.unshift(SCALES[i] ? groupWords(g) + " " + SCALES[i] : groupWords(g));
  }
  return groups.join(" و ");
}

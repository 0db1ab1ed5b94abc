import { toLatinDigits } from "./digits";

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

function toWhole(value: number | string | bigint): bigint {
  if (typeof value === "bigint") return value;
  if (typeof value === "number") {
    if (!Number.isInteger(value)) throw new RangeError("عدد نامعتبر: " + String(value));
    return BigInt(value);
  }
  const text = toLatinDigits(value).trim();
  if (!/^-?\d+$/.test(text)) throw new RangeError("عدد نامعتبر: " + value);
  return BigInt(text);
}

/** A whole number in Persian words ("یک هزار و دویست و سی و چهار"). */
export function numberToWords(value: number | string | bigint): string {
  const n = toWhole(value);
  if (n === 0n) return "صفر";
  if (n < 0n) return "منفی " + numberToWords(-n);
  const groups: string[] = [];
  let rest = n;
  for (let i = 0; rest > 0n; i++) {
    const g = Number(rest % 1000n);
    rest /= 1000n;
    if (g === 0) continue;
    if (i >= SCALES.length) throw new RangeError("عدد بیش از حد بزرگ است");
    groups.unshift(SCALES[i] ? groupWords(g) + " " + SCALES[i] : groupWords(g));
  }
  return groups.join(" و ");
}

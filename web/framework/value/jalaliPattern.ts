import { getDate, getMonth, getYear, newDate } from "date-fns-jalali";

/**
 * Jalali text by a date pattern, for the patterns the program draws and reads:
 * years (y…), months (M, MM, MMM, MMMM, MMMMM), days (d, dd), weekdays (E…),
 * hours (H, HH), minutes (m, mm), seconds (s, ss) and 'quoted' text. Every
 * other character is copied as it stands. The calendar arithmetic is the date
 * library's; only the pattern reading and the names live here, so pages do not
 * carry the library's full formatter, parser and locale.
 */

/** The Jalali month names, month 1 to 12. */
export const JALALI_MONTHS = [
  "فروردین",
  "اردیبهشت",
  "خرداد",
  "تیر",
  "مرداد",
  "شهریور",
  "مهر",
  "آبان",
  "آذر",
  "دی",
  "بهمن",
  "اسفند",
] as const;

/** The short and narrow month names, month 1 to 12. */
const MONTH_SHORT = ["فرو", "ارد", "خرد", "تیر", "مرد", "شهر", "مهر", "آبا", "آذر", "دی", "بهم", "اسف"];
const MONTH_NARROW = ["فر", "ار", "خر", "تی", "مر", "شه", "مه", "آب", "آذ", "دی", "به", "اس"];

/** The weekday names from Sunday (Date#getDay order). */
const DAY_WIDE = ["یک‌شنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنج‌شنبه", "جمعه", "شنبه"];
const DAY_NARROW = ["ی", "د", "س", "چ", "پ", "ج", "ش"];
const DAY_SHORT = ["1ش", "2ش", "3ش", "4ش", "5ش", "ج", "ش"];

const TOKENS = /[yYQqMLwIdDecihHKkms]o|(\w)\1*|''|'(''|[^'])+('|$)|./g;
const LATIN = /[a-zA-Z]/;

function unquote(token: string): string {
  if (token === "''") return "'";
  const inner = /^'([^]*?)'?$/.exec(token);
  return (inner ? inner[1] : token).replace(/''/g, "'");
}

function pad(n: number, width: number): string {
  return String(Math.abs(n)).padStart(width, "0");
}

function unsupported(token: string): never {
  throw new RangeError(`Unsupported date pattern token \`${token}\``);
}

function formatToken(d: Date, token: string): string {
  const n = token.length;
  switch (token[0]) {
    case "y": {
      if (token.endsWith("o")) unsupported(token);
      const signed = getYear(d);
      const year = signed > 0 ? signed : 1 - signed;
      return pad(token === "yy" ? year % 100 : year, n);
    }
    case "M": {
      if (token.endsWith("o")) unsupported(token);
      const m = getMonth(d);
      if (n === 1) return String(m + 1);
      if (n === 2) return pad(m + 1, 2);
      if (n === 3) return MONTH_SHORT[m];
      if (n === 5) return MONTH_NARROW[m];
      return JALALI_MONTHS[m];
    }
    case "d":
      if (token.endsWith("o")) unsupported(token);
      return pad(getDate(d), n);
    case "E": {
      const w = d.getDay();
      if (n === 5) return DAY_NARROW[w];
      if (n === 6) return DAY_SHORT[w];
      return DAY_WIDE[w];
    }
    case "H":
      if (token.endsWith("o")) unsupported(token);
      return pad(d.getHours(), n);
    case "m":
      if (token.endsWith("o")) unsupported(token);
      return pad(d.getMinutes(), n);
    case "s":
      if (token.endsWith("o")) unsupported(token);
      return pad(d.getSeconds(), n);
    case "'":
      return unquote(token);
    default:
      if (LATIN.test(token[0])) unsupported(token);
      return token;
  }
}

/** The Jalali text of a valid date by the pattern, in Latin digits. */
export function formatJalaliPattern(d: Date, pattern: string): string {
  if (Number.isNaN(d.getTime())) throw new RangeError("Invalid time value");
  const tokens = pattern.match(TOKENS) ?? [];
  let out = "";
  for (const token of tokens) out += formatToken(d, token);
  return out;
}

type Field = "year" | "month" | "day" | "hour" | "minute" | "second";

/** How each numeric token is read: the field it sets and the digits it takes. */
function readerOf(token: string): [Field, RegExp] {
  const n = token.length;
  const upTo = (k: number) => new RegExp(`^\\d{1,${k}}`);
  switch (token[0]) {
    case "y":
      if (token === "yy" || token.endsWith("o")) break;
      return ["year", upTo(n === 1 ? 4 : n)];
    case "M":
      if (n === 1) return ["month", /^(1[0-2]|0?\d)/];
      if (n === 2) return ["month", upTo(2)];
      break;
    case "d":
      if (token.endsWith("o")) break;
      return ["day", n === 1 ? /^(3[0-1]|[0-2]?\d)/ : upTo(n)];
    case "H":
      if (token.endsWith("o")) break;
      return ["hour", n === 1 ? /^(2[0-3]|[0-1]?\d)/ : upTo(n)];
    case "m":
      if (token.endsWith("o")) break;
      return ["minute", n === 1 ? /^[0-5]?\d/ : upTo(n)];
    case "s":
      if (token.endsWith("o")) break;
      return ["second", n === 1 ? /^[0-5]?\d/ : upTo(n)];
  }
  return unsupported(token);
}

/**
 * Reads Jalali text (Latin digits) by the pattern. Fields the pattern lacks
 * come from `reference`; a day field resets the time of day, a coarser field
 * the finer ones (a year alone is its 1 Farvardin). Text that does not match,
 * a month outside 1 to 12, a day the month does not have or a time outside
 * the clock gives an invalid date. Whitespace may trail the text.
 */
export function parseJalaliPattern(text: string, pattern: string, reference: Date): Date {
  const invalid = () => new Date(NaN);
  const got: Partial<Record<Field, number>> = {};
  let rest = text;
  for (const raw of pattern.match(TOKENS) ?? []) {
    const first = raw[0];
    if (/[yMdHms]/.test(first)) {
      const [field, digits] = readerOf(raw);
      if (field in got) throw new RangeError(`The date pattern repeats \`${raw}\``);
      const m = digits.exec(rest);
      if (!m) return invalid();
      got[field] = parseInt(m[0], 10);
      rest = rest.slice(m[0].length);
      continue;
    }
    if (LATIN.test(first)) unsupported(raw);
    const literal = first === "'" ? unquote(raw) : raw;
    if (!rest.startsWith(literal)) return invalid();
    rest = rest.slice(literal.length);
  }
  if (/\S/.test(rest)) return invalid();
  if (Number.isNaN(reference.getTime())) return invalid();

  const dated = got.year !== undefined || got.month !== undefined || got.day !== undefined;
  let year = getYear(reference);
  let month = getMonth(reference);
  let day = getDate(reference);
  if (got.year !== undefined) {
    if (got.year <= 0) return invalid();
    year = got.year;
    month = 0;
    day = 1;
  }
  if (got.month !== undefined) {
    if (got.month < 1 || got.month > 12) return invalid();
    month = got.month - 1;
    day = 1;
  }
  if (got.day !== undefined) {
    const probe = newDate(year, month, got.day);
    if (got.day < 1 || getMonth(probe) !== month || getDate(probe) !== got.day) return invalid();
    day = got.day;
  }
  if (got.hour !== undefined && got.hour > 23) return invalid();
  if (got.minute !== undefined && got.minute > 59) return invalid();
  if (got.second !== undefined && got.second > 59) return invalid();

  let h = dated ? 0 : reference.getHours();
  let min = dated ? 0 : reference.getMinutes();
  let s = dated ? 0 : reference.getSeconds();
  let ms = dated ? 0 : reference.getMilliseconds();
  if (got.hour !== undefined) [h, min, s, ms] = [got.hour, 0, 0, 0];
  if (got.minute !== undefined) [min, s, ms] = [got.minute, 0, 0];
  if (got.second !== undefined) [s, ms] = [got.second, 0];
  return newDate(year, month, day, h, min, s, ms);
}

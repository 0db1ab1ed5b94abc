import { NO_DATE } from "./jalali";

export interface LocaleInfo {
  name: string;
  dir: "rtl" | "ltr";
  intl: string;
  numerals: string;
}

export const LOCALES = {
  fa: { name: "فارسی", dir: "rtl", intl: "fa-IR", numerals: "arabext" },
  prs: { name: "دری", dir: "rtl", intl: "fa-AF", numerals: "arabext" },
  ar: { name: "العربية", dir: "rtl", intl: "ar-IQ", numerals: "arab" },
  en: { name: "English", dir: "ltr", intl: "en-US", numerals: "latn" },
} as const satisfies Record<string, LocaleInfo>;

export type LocaleKey = keyof typeof LOCALES;

export const CALENDARS = {
  jalali: { label: "هجری شمسی", intl: "persian" },
  gregorian: { label: "میلادی", intl: "gregory" },
  hijri: { label: "هجری قمری", intl: "islamic-umalqura" },
} as const satisfies Record<string, { label: string; intl: string }>;

export type CalendarKey = keyof typeof CALENDARS;

export interface RegionalSettings {
  locale: LocaleKey;
  calendar: CalendarKey;
  timeZone: string;
}

export const DEFAULT_REGIONAL: RegionalSettings = Object.freeze({
  locale: "fa",
  calendar: "jalali",
  timeZone: "Asia/Tehran",
});

function own(obj: object, key: unknown): boolean {
  return typeof key === "string" && Object.prototype.hasOwnProperty.call(obj, key);
}

/** Complete regional settings from any value; unknown or missing members take the defaults. */
export function normalizeRegional(value: unknown): RegionalSettings {
  const v = (value && typeof value === "object" ? value : {}) as Record<string, unknown>;
  return {
    locale: own(LOCALES, v.locale) ? (v.locale as LocaleKey) : "fa",
    calendar: own(CALENDARS, v.calendar) ? (v.calendar as CalendarKey) : "jalali",
    timeZone: typeof v.timeZone === "string" && v.timeZone !== "" ? v.timeZone : "Asia/Tehran",
  };
}

export type DateIntlStyle = "long" | "short" | "datetime";

// Formatters are costly to build: one per tag, zone and style, kept for the page's life.
const formatters = new Map<string, Intl.DateTimeFormat>();

/** The platform's localised date text of an instant in the settings' locale, calendar and time zone; "—" for none. */
export function formatDateIntl(
  value: Date | number | string | null | undefined,
  settings: Partial<RegionalSettings> = DEFAULT_REGIONAL,
  style: DateIntlStyle | string = "long",
): string {
  const s = normalizeRegional(settings);
  const loc = LOCALES[s.locale];
  const tag = `${loc.intl}-u-ca-${CALENDARS[s.calendar].intl}-nu-${loc.numerals}`;
  const kind = style === "datetime" || style === "long" ? style : "short";
  const key = `${tag}|${s.timeZone}|${kind}`;
  let f = formatters.get(key);
  if (!f) {
    const options: Intl.DateTimeFormatOptions =
      kind === "datetime"
        ? { dateStyle: "medium", timeStyle: "short", timeZone: s.timeZone }
        : { dateStyle: kind, timeZone: s.timeZone };
    f = new Intl.DateTimeFormat(tag, options);
    formatters.set(key, f);
  }
  if (value === null || value === undefined || value === "") return NO_DATE;
  const d = value instanceof Date ? value : new Date(value);
  return Number.isNaN(d.getTime()) ? NO_DATE : f.format(d);
}

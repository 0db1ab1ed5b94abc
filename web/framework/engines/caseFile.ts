import { toLatinDigits } from "@/framework/value";
import type { Instant } from "./rental";
import { isWholeRate } from "./rules";

export const FIELD_TYPES = ["text", "number", "select", "date", "bool"] as const;
export type FieldType = (typeof FIELD_TYPES)[number];

export interface FormField {
  key: string;
  label: string;
  type: FieldType;
  unit?: string;
  min?: number;
  max?: number;
  step?: number;
  options?: string[];
  required?: boolean;
}

export interface FormPreset {
  name: string;
  fields: FormField[];
}

export interface FileEntry {
  at: Instant;
  data: Record<string, unknown>;
}

export interface SeriesPoint {
  at: Instant;
  value: number;
}

export interface ValidationResult {
  values: Record<string, unknown>;
  errors: Record<string, string>;
}

export interface InsuranceSplit {
  insurer: bigint;
  patient: bigint;
}

export const ENTRY_KINDS = ["visit", "measurement", "prescription", "note"] as const;
export type EntryKind = (typeof ENTRY_KINDS)[number];
export const ENTRY_LABEL: Record<EntryKind, string> = {
  visit: "مراجعه",
  measurement: "اندازه‌گیری",
  prescription: "نسخه",
  note: "یادداشت",
};

const num = (key: string, label: string, min: number, max: number, extra: Partial<FormField> = {}): FormField => ({
  key,
  label,
  type: "number",
  min,
  max,
  ...extra,
});

const eye = (side: "R" | "L", sideLabel: string): FormField[] => [
  num(`sph_${side}`, `SPH ${sideLabel}`, -30, 30, { step: 0.25 }),
  num(`cyl_${side}`, `CYL ${sideLabel}`, -10, 10, { step: 0.25 }),
  num(`axis_${side}`, `AXIS ${sideLabel}`, 0, 180, { step: 1 }),
];

const tailorField = (key: string, label: string, min: number, max: number) =>
  num(key, label, min, max, { unit: "سانتی‌متر", step: 0.5 });

export const PRESETS: Record<"vitals" | "optometry" | "tailor", FormPreset> = {
  vitals: {
    name: "علائم حیاتی",
    fields: [
      num("bp_sys", "فشار سیستولیک", 50, 260, { unit: "mmHg" }),
      num("bp_dia", "فشار دیاستولیک", 30, 160, { unit: "mmHg" }),
      num("pulse", "نبض", 20, 250, { unit: "در دقیقه" }),
      num("temp", "دما", 30, 45, { unit: "°C", step: 0.1 }),
      num("weight", "وزن", 0, 400, { unit: "کیلو", step: 0.1 }),
      num("height", "قد", 30, 250, { unit: "سانتی‌متر" }),
    ],
  },
  optometry: {
    name: "نسخه عینک",
    fields: [
      ...eye("R", "راست"),
      ...eye("L", "چپ"),
      num("add", "ADD", 0, 4, { step: 0.25 }),
      num("pd", "فاصله مردمک (PD)", 40, 80, { unit: "میلی‌متر", step: 0.5 }),
      { key: "use", label: "کاربرد", type: "select", options: ["دور", "نزدیک", "پروگرسیو", "دوکانونی"] },
    ],
  },
  tailor: {
    name: "اندازه‌های دوخت",
    fields: [
      tailorField("chest", "دور سینه", 30, 200),
      tailorField("waist", "دور کمر", 30, 200),
      tailorField("hip", "دور باسن", 30, 220),
      tailorField("shoulder", "سرشانه", 20, 80),
      tailorField("sleeve", "قد آستین", 20, 100),
      tailorField("length", "قد لباس", 30, 200),
    ],
  },
};

const MAX_TEXT = 500;

function isEmpty(v: unknown): boolean {
  return v === undefined || v === null || (typeof v === "string" && v.trim() === "");
}

/** A typed number: Persian digits and the Persian decimal point are read; blank text is not a number. */
function readNumber(v: unknown): number {
  if (typeof v === "number") return v;
  const text = toLatinDigits(String(v)).replace("٫", ".").trim();
  return text === "" ? NaN : Number(text);
}

function validate(fields: readonly FormField[], entered: Readonly<Record<string, unknown>>): ValidationResult {
  const values: Record<string, unknown> = {};
  const errors: Record<string, string> = {};
  const known = new Set(fields.map((f) => f.key));
  for (const key of Object.keys(entered)) if (!known.has(key)) errors[key] = "فیلد ناشناخته";
  for (const field of fields) {
    const v = entered[field.key];
    const { key, label } = field;
    if (isEmpty(v)) {
      if (field.required) errors[key] = `${label} لازم است`;
      continue;
    }
    switch (field.type) {
      case "number": {
        const n = readNumber(v);
        if (!Number.isFinite(n)) {
          errors[key] = `${label} عدد نیست`;
        } else if ((field.min !== undefined && n < field.min) || (field.max !== undefined && n > field.max)) {
          errors[key] = `${label} خارج از محدوده است`;
        } else if (field.step && Math.abs(n - Math.round(n / field.step) * field.step) > 1e-9) {
          errors[key] = `${label} باید مضرب ${field.step} باشد`;
        } else {
          values[key] = n;
        }
        break;
      }
      case "bool":
        values[key] = v === true || v === "true";
        break;
      case "select":
        if ((field.options ?? []).includes(String(v))) values[key] = String(v);
        else errors[key] = `${label}: گزینه نامعتبر`;
        break;
      case "date": {
        const text = v instanceof Date ? (isNaN(v.getTime()) ? "" : v.toISOString()) : String(v);
        if (isNaN(Date.parse(text))) errors[key] = `${label}: تاریخ نامعتبر`;
        else values[key] = text.slice(0, 10);
        break;
      }
      default:
        values[key] = Array.from(String(v)).slice(0, MAX_TEXT).join("");
    }
  }
  return { values, errors };
}

const time = (at: Instant) => (at instanceof Date ? at.getTime() : new Date(at).getTime());

function oldestFirst(entries: readonly FileEntry[]): FileEntry[] {
  return [...entries].sort((a, b) => time(a.at) - time(b.at));
}

/** The entries whose value for `key` is a number, oldest first. */
function series(entries: readonly FileEntry[], key: string): SeriesPoint[] {
  return oldestFirst(entries)
    .filter((e) => typeof e.data?.[key] === "number" && Number.isFinite(e.data[key]))
    .map((e) => ({ at: e.at, value: e.data[key] as number }));
}

/** The most recent value of every key; null and empty values never replace an earlier one. */
function latest(entries: readonly FileEntry[]): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const entry of oldestFirst(entries)) {
    for (const [key, value] of Object.entries(entry.data ?? {})) {
      if (value !== null && value !== undefined && value !== "") out[key] = value;
    }
  }
  return out;
}

function insuranceSplit(amount: bigint, coverBp: number | bigint, cap?: bigint | null): InsuranceSplit {
  if (!isWholeRate(coverBp, 10000)) throw new Error("درصد تعهد نامعتبر است");
  let insurer = (amount * BigInt(coverBp) + 5000n) / 10000n;
  if (cap && cap > 0n && insurer > cap) insurer = cap;
  return { insurer, patient: amount - insurer };
}

/** Case-file form presets, value validation, series and the insurer's share of a bill. */
export const caseFileEngine = {
  FIELD_TYPES,
  ENTRY_KINDS,
  ENTRY_LABEL,
  PRESETS,
  validate,
  series,
  latest,
  insuranceSplit,
} as const;

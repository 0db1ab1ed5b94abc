import type { EntryKind, FieldType } from "@/framework/engines";
import { caseFileEngine } from "@/framework/engines";
import { formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;

export interface CaseFileRow {
  id: EntityId;
  number: string;
  person: string;
  template: string;
  lastAt: string;
  status: string;
}

export interface CaseField {
  key: string;
  label: string;
  type: FieldType;
  unit?: string;
  options?: string[];
}

export interface CaseEntry {
  id: EntityId;
  kind: EntryKind;
  at: string;
  data: Record<string, unknown>;
  text: string;
  rx: Array<{ name: string; dose: string }>;
  nextVisit: IsoDate | "";
  attachments: Array<{ id: EntityId; name: string }>;
  invoiceId: EntityId | null;
  claimStatus: "pending" | "settled" | "";
  insurerShare: Amount;
}

export interface CaseFile {
  number: string;
  person: { displayName: string; mobile: string | null; nationalId: string | null };
  template: { name: string; fields: CaseField[] } | null;
  status: string;
  latest: Record<string, unknown>;
  trends: Record<string, Array<{ at: string; value: unknown }>>;
  entries: CaseEntry[];
}

export interface CaseTemplates {
  templates: Array<{ id: EntityId; name: string; fields: CaseField[] }>;
  presets: Array<{ key: string; name: string }>;
}

export interface InsuranceClaim {
  id: EntityId;
  insurerId: EntityId;
  insurer: string;
  at: string;
  fileNumber: string;
  patient: string;
  approvalCode: string;
  share: Amount;
}

export const CASE_FILES_KEY = "case-files";
export const caseFileKey = (id: EntityId) => ["case-file", String(id)] as const;
export const CASE_CLAIMS_KEY = ["case-claims"] as const;
export const CASE_TEMPLATES_KEY = ["case-templates"] as const;

/** What a new entry, a bill or an archive change makes stale. */
export const caseWriteKeys = (id: EntityId) => [caseFileKey(id), [CASE_FILES_KEY], CASE_CLAIMS_KEY];

export const FIELD_TYPE_LABEL: Record<FieldType, string> = {
  text: "متن",
  number: "عدد",
  select: "انتخابی",
  date: "تاریخ",
  bool: "بله/خیر",
};

export const ENTRY_KINDS = caseFileEngine.ENTRY_KINDS;
export const ENTRY_LABEL = caseFileEngine.ENTRY_LABEL;

/** A field key: a Latin letter, then up to 30 Latin letters, digits or "_". */
export const FIELD_KEY = /^[A-Za-z][A-Za-z0-9_]{0,30}$/;

/** Attachments are read whole and sent inline; the form promises at most 3 MB. */
export const ATTACHMENT_MAX_BYTES = 3 * 1024 * 1024;
export const ATTACHMENT_ACCEPT = "image/png,image/jpeg,image/webp,application/pdf";

/** A stored value as the file shows it. */
export function valueText(value: unknown): string {
  if (value === null || value === undefined || value === "") return "—";
  if (typeof value === "boolean") return value ? "بله" : "خیر";
  return toPersianDigits(String(value));
}

/** The options of a select field as typed in the form editor. */
export function splitOptions(text: string): string[] {
  return text
    .split(/[,،]/)
    .map((s) => s.trim())
    .filter((s) => s !== "");
}

/** A file's second line: its number, its form and the date of its last entry. */
export function fileSubtitle(row: CaseFileRow): string[] {
  const parts = [`پرونده ${toPersianDigits(row.number)}`, row.template || "بدون فرم"];
  if (row.lastAt) parts.push(formatJalali(row.lastAt));
  return parts;
}

/** A field of a custom form while it is being written. */
export interface DraftField {
  key: string;
  label: string;
  type: FieldType;
  unit: string;
  options: string;
}

export const newField = (n: number): DraftField => ({ key: `f${n}`, label: "", type: "text", unit: "", options: "" });

/** Whether a custom form can be saved: a name, and every field with a label and a valid key. */
export function customFormReady(name: string, fields: readonly DraftField[]): boolean {
  return name.trim() !== "" && fields.length > 0 && fields.every((f) => f.label.trim() !== "" && FIELD_KEY.test(f.key));
}

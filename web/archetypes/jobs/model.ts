import type { QueryKey } from "@tanstack/react-query";
import type { EntityId } from "@/shared/vocabulary";

/** What the business calls the thing it takes in, and how it works it. */
export interface JobSettings {
  subjectLabel: string;
  /** The subject is a vehicle known by its plate. */
  plate: boolean;
  /** The work stages in order; the last is the finished one. */
  stages: string[];
}

export type JobStatus = "open" | "delivered" | "cancelled";

export interface JobLine {
  id: EntityId;
  kind: "part" | "labor";
  name: string;
  qty: string;
  unitPrice: string;
  technician: string;
}

export interface JobEvent {
  createdAt: string;
  stage: string;
  note?: string | null;
}

export interface JobCard {
  id: EntityId;
  number: string;
  subject: string;
  subjectKey?: string | null;
  km?: number | null;
  problem?: string;
  /** The customer's name as some lists give it, beside or instead of `person`. */
  customer?: string | null;
  person?: { displayName: string } | null;
  status: JobStatus;
  stage: string;
  next?: string | null;
  stages?: string[];
  totals?: { parts: string; labor: string; total: string };
  lines?: JobLine[];
  events?: JobEvent[];
}

export interface ServiceReminder {
  id: EntityId;
  subject: string;
  subjectKey: string;
  person: { displayName: string } | null;
  /** Empty or null when the service is due by distance alone. */
  nextDueDate?: string | null;
  /** Empty or null when the service is due by date alone. */
  nextDueKm?: number | string | null;
  remindedAt: string | null;
}

export interface TechnicianCommission {
  technicianId: EntityId;
  name: string;
  jobs: number;
  labor: string;
  commission: string;
}

export type SecretKind = "pin" | "password" | "pattern";

export interface DeviceSecretState {
  exists: boolean;
  kind: SecretKind | null;
}

export const DEFAULT_SUBJECT_LABEL = "موضوع";
export const JOB_SETTINGS_KEY = ["job-settings"] as const;
export const JOBS_KEY = "jobs";
export const JOB_KEY = "job";
export const JOB_REMINDERS_KEY = ["job-reminders"] as const;
export const JOB_COMMISSIONS_KEY = "job-commissions";
export const REMINDER_DAYS = 14;
/** What every change to a card makes stale. */
export const JOB_WRITE_KEYS: QueryKey[] = [[JOBS_KEY], [JOB_KEY], JOB_REMINDERS_KEY];

export const JOB_STATUS_MAP: Record<JobStatus, { label: string }> = {
  open: { label: "باز" },
  delivered: { label: "تحویل‌شده" },
  cancelled: { label: "لغوشده" },
};

export const SECRET_KIND_LABEL: Record<SecretKind, string> = {
  pin: "پین عددی",
  password: "رمز",
  pattern: "الگو (ترتیب نقاط ۱ تا ۹)",
};

/**
 * The settings as stored, read leniently: a business set up before the
 * stages or the plate existed still gets a page ("موضوع", no plate, no stages).
 */
export function readJobSettings(raw: unknown): JobSettings {
  const r = raw && typeof raw === "object" ? (raw as Record<string, unknown>) : {};
  const label = typeof r.subjectLabel === "string" ? r.subjectLabel.trim() : "";
  const stages = Array.isArray(r.stages) ? r.stages.filter((s): s is string => typeof s === "string" && s.trim() !== "") : [];
  return { subjectLabel: label || DEFAULT_SUBJECT_LABEL, plate: r.plate === true, stages };
}

/** The customer of a card: its `customer` text, else the person's name, else "". */
export function jobCustomerName(job: Pick<JobCard, "customer" | "person">): string {
  return (job.customer && job.customer.trim()) || job.person?.displayName || "";
}

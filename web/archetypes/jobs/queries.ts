import { queryOptions, type QueryKey } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, isoDateText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { personName, textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import {
  JOB_COMMISSIONS_KEY,
  JOB_KEY,
  JOB_REMINDERS_KEY,
  JOB_SETTINGS_KEY,
  JOBS_KEY,
  REMINDER_DAYS,
  type DeviceSecretState,
  type JobCard,
  type JobLine,
  type ServiceReminder,
  type TechnicianCommission,
} from "./model";

/** Totals as sent; the page itself refuses one it cannot read as rials. */
const totalsSchema = z.object({ parts: z.string(), labor: z.string(), total: z.string() }).partial().passthrough();

const jobLineSchema = wireRecord<JobLine>({
  id: entityId,
  name: z.string(),
  qty: quantityValue,
  unitPrice: z.string().nullable().optional(),
  technician: z.string().nullable().optional(),
});

/** A card as the lists give it: the number and subject are drawn, the rest is read where present. */
const jobCardMembers = {
  id: entityId,
  number: textOrNumber,
  subject: z.string(),
  subjectKey: z.string().nullable().optional(),
  km: z.number().nullable().optional(),
  problem: z.string().nullable().optional(),
  customer: z.string().nullable().optional(),
  person: personName.nullable().optional(),
  status: z.string().optional(),
  stage: z.string().optional(),
  totals: totalsSchema.nullable().optional(),
};

/** One card opened on its own: its status and stage decide what is offered. */
const jobCardSchema = wireRecord<JobCard>({
  ...jobCardMembers,
  status: z.string(),
  stage: z.string(),
  next: z.string().nullable().optional(),
  stages: z.array(z.string()).nullable().optional(),
  lines: z.array(jobLineSchema).nullable().optional(),
  events: z
    .array(z.object({ createdAt: z.string(), stage: z.string(), note: z.string().nullable().optional() }).passthrough())
    .nullable()
    .optional(),
});

const reminderSchema = wireRecord<ServiceReminder>({
  id: entityId,
  subject: z.string(),
  subjectKey: z.string().nullable().optional(),
  person: personName.nullable().optional(),
  nextDueDate: isoDateText,
  nextDueKm: textOrNumber.nullable().optional(),
  remindedAt: z.string().nullable().optional(),
});

const commissionSchema = wireRecord<TechnicianCommission>({
  technicianId: entityId,
  name: z.string(),
  jobs: textOrNumber,
  labor: rialText,
  commission: rialText,
});

const secretStateSchema = wireRecord<DeviceSecretState>({ exists: z.boolean(), kind: z.string().nullable().optional() });

export const jobKeys = {
  list: [JOBS_KEY] as const,
  one: (id: EntityId | null) => [JOB_KEY, id] as const,
  settings: JOB_SETTINGS_KEY,
  reminders: JOB_REMINDERS_KEY,
  commissions: (range: { from: string; to: string }) => [JOB_COMMISSIONS_KEY, range] as const,
  secret: (jobId: EntityId) => ["repair-secret", jobId] as const,
};

/**
 * The job-card list of one status ("all" for every status, which sends no
 * `status`) and search text: key ["jobs", status, search] and its request.
 */
export function jobListQuery(status: string, search = "") {
  const { queryKey, query } = statusFilterQuery(JOBS_KEY, status);
  const text = search.trim();
  return queryOptions({
    queryKey: [...queryKey, text] as QueryKey,
    queryFn: () => apiRead(wireList(wireRecord<JobCard>(jobCardMembers)), "/x/jobs", { query: text ? { ...query, search: text } : query }),
  });
}

/** GET /x/jobs/{id}: one card with its lines and history. */
export const jobQuery = (jobId: EntityId | null) =>
  queryOptions({ queryKey: jobKeys.one(jobId), queryFn: () => apiRead(jobCardSchema, `/x/jobs/${jobId}`) });

/** GET /x/jobs/settings, read leniently by `readJobSettings`. */
export const jobSettingsQuery = () =>
  queryOptions({ queryKey: jobKeys.settings, queryFn: () => apiRead(z.unknown(), "/x/jobs/settings") });

/** GET /x/jobs/reminders: the services due in the next days. */
export const jobRemindersQuery = () =>
  queryOptions({
    queryKey: jobKeys.reminders,
    queryFn: () => apiRead(wireList(reminderSchema), "/x/jobs/reminders", { query: { days: REMINDER_DAYS } }),
  });

/** GET /x/jobs/commissions of a date range. */
export const jobCommissionsQuery = (range: { from: string; to: string }) =>
  queryOptions({
    queryKey: jobKeys.commissions(range),
    queryFn: () => apiRead(wireList(commissionSchema), "/x/jobs/commissions", { query: range }),
  });

/** GET /mobile/repair/{id}/secret: whether a device lock code is stored, and its kind. */
export const repairSecretQuery = (jobId: EntityId) =>
  queryOptions({ queryKey: jobKeys.secret(jobId), queryFn: () => apiRead(secretStateSchema, `/mobile/repair/${jobId}/secret`) });

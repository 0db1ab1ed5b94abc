import { queryOptions, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, isoDateText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { personName, textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import {
  JOB_COMMISSIONS_KEY,
  JOB_KEY,
  JOB_REMINDERS_KEY,
  JOB_SETTINGS_KEY,
  JOB_WRITE_KEYS,
  JOBS_KEY,
  REMINDER_DAYS,
  type DeviceSecretState,
  type JobCard,
  type JobLine,
  type ServiceReminder,
  type TechnicianCommission,
} from "./model";
import type { SettlementWrite } from "@/shared/settlement";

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
  // A reminder due by distance alone has no date: empty or null.
  nextDueDate: z.union([isoDateText, z.literal("")]).nullable().optional(),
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

/** After a job card's write: the cards, the card and the reminders, and the dashboard. */
const jobWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...JOB_WRITE_KEYS);

/** Body of an intake: the customer, what is brought in (its plate or serial only when typed), the reading, the problem, the technician and the estimate. */
export interface IntakeBody {
  personId: EntityId;
  subject: string;
  subjectKey?: string;
  km: number | null;
  problem: string;
  technicianId: EntityId | null;
  estimate: string | null;
}

/** POST /x/jobs: a job card opened; the answer carries its id and number. */
export async function openJob(qc: QueryClient, body: IntakeBody): Promise<{ id: EntityId; number: string }> {
  const answer = await apiRequest<{ id: EntityId; number: string }>("/x/jobs", { method: "POST", body });
  await jobWritten(qc);
  return answer;
}

/** A part used on the job: the item and its quantity as decimal text. */
export type PartLineBody = { kind: "part"; itemId: EntityId; qty: string };
/** Labour on the job: its price (whole rials), the technician and their share in basis points. */
export type LaborLineBody = {
  kind: "labor";
  description: string;
  qty: string;
  unitPrice: string;
  technicianId: EntityId | null;
  /** Null when no share is typed: the technician's own rate holds. */
  commissionBp: number | null;
};

/** POST /x/jobs/{id}/lines: a part or labour line added to the card. */
export async function addJobLine(qc: QueryClient, jobId: EntityId, body: PartLineBody | LaborLineBody): Promise<void> {
  await apiRequest(`/x/jobs/${jobId}/lines`, { method: "POST", body });
  await jobWritten(qc);
}

/** DELETE /x/jobs/{id}/lines/{line}: a line taken off the card. */
export async function removeJobLine(qc: QueryClient, jobId: EntityId, lineId: EntityId): Promise<void> {
  await apiRequest(`/x/jobs/${jobId}/lines/${lineId}`, { method: "DELETE" });
  await jobWritten(qc);
}

/** POST /x/jobs/{id}/stage: the card moved to another stage. */
export async function moveJobStage(qc: QueryClient, jobId: EntityId, stage: string): Promise<void> {
  await apiRequest(`/x/jobs/${jobId}/stage`, { method: "POST", body: { stage } });
  await jobWritten(qc);
}

/** The path of a card's delivery (the settlement posts it with its payments; the invoice is issued). */
export const jobDeliverPath = (jobId: EntityId) => `/x/jobs/${jobId}/deliver`;
/** What a delivery makes stale: the cards and the technicians' commissions. */
export const JOB_DELIVERED_KEYS = [...JOB_WRITE_KEYS, [JOB_COMMISSIONS_KEY]];

/** POST /x/jobs/reminders/send: the next-service reminders due within `days` sent; the answer says how many. */
export async function sendJobReminders(qc: QueryClient, body: { days: number }): Promise<{ sent: number }> {
  const answer = await apiRequest<{ sent: number }>("/x/jobs/reminders/send", { method: "POST", body });
  await jobWritten(qc);
  return answer;
}

/** PUT /mobile/repair/{id}/secret: the device's lock code stored (the service encrypts it). */
export async function storeDeviceSecret(qc: QueryClient, jobId: EntityId, body: { kind: string; value: string }): Promise<void> {
  await apiRequest(`/mobile/repair/${jobId}/secret`, { method: "PUT", body });
  await invalidateAfterWrite(qc, jobKeys.secret(jobId));
}

/** POST /mobile/repair/{id}/secret/reveal: the stored lock code shown once (the service logs who asked). */
export async function revealDeviceSecret(jobId: EntityId): Promise<string> {
  const answer = await apiRequest<{ value: string }>(`/mobile/repair/${jobId}/secret/reveal`, { method: "POST" });
  return answer.value;
}

/** The job card delivered, settled: what is due under `payments`; the job and its lists go stale after it. */
export const deliverJobSettlement = (jobId: EntityId): SettlementWrite => ({ path: jobDeliverPath(jobId), body: {}, member: "payments", invalidate: JOB_DELIVERED_KEYS });

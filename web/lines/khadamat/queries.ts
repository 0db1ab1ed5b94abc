import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";
import type { ProjectStaff, ServiceProject, TimeEntry } from "./model";
import { projectPath } from "./model";

export const SP_PROJECTS_KEY = ["sp-projects"] as const;
export const SP_STAFF_KEY = ["sp-staff"] as const;
/** Every project's time entries start with this key. */
export const SP_ENTRIES_KEY = ["sp-entries"] as const;
export const spEntriesKey = (id: EntityId) => [...SP_ENTRIES_KEY, String(id)] as const;

const projectStaffSchema = wireRecord<ProjectStaff>({ id: entityId, name: z.string(), hours: z.number(), owed: rialText });

/** GET /khadamat/staff. */
export const spStaffQuery = () => queryOptions({ queryKey: SP_STAFF_KEY, queryFn: () => apiRead(wireList(projectStaffSchema), "/khadamat/staff") });

const serviceProjectSchema = wireRecord<ServiceProject>({
  id: entityId,
  code: z.string(),
  title: z.string(),
  customer: z.string(),
  defaultBillRate: rialText,
  hours: z.number(),
  budgetPct: z.number().nullable(),
  billed: rialText,
  unbilled: rialText,
  unbilledHours: z.number(),
  cost: rialText,
  profit: rialText,
  marginPct: z.number().nullable(),
});

/** GET /khadamat/projects. */
export const spProjectsQuery = () => queryOptions({ queryKey: SP_PROJECTS_KEY, queryFn: () => apiRead(wireList(serviceProjectSchema), "/khadamat/projects") });

const timeEntrySchema = wireRecord<TimeEntry>({
  id: entityId,
  date: z.string(),
  person: z.string(),
  description: z.string(),
  hours: z.number(),
  billRate: rialText,
  billable: z.boolean(),
  billed: z.boolean(),
});

/** One project's time entries. */
export const spEntriesQuery = (id: EntityId) =>
  queryOptions({
    queryKey: spEntriesKey(id),
    queryFn: () => apiRead(wireList(timeEntrySchema), `/khadamat/projects/${encodeURIComponent(String(id))}/entries`),
  });

export const WRITE_KEYS = [SP_PROJECTS_KEY, SP_STAFF_KEY, SP_ENTRIES_KEY, DASHBOARD_KEY];

/** Marks the projects, the staff and the entries stale after a write. */
export const projectsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITE_KEYS);

/** POST /khadamat/projects: a project for a customer with its hourly bill rate and budget; the answer gives its code. */
export const createProject = (body: { customerId: string; title: string; defaultBillRate: string; budgetHours: number | null }) =>
  apiRequest<{ code: string }>("/khadamat/projects", { method: "POST", body });

/** A time entry: who worked, on which day, how long, at what cost and bill rates, and whether it is billed. */
export type TimeEntryBody = {
  personId: string;
  date: string | null;
  hours: number;
  costRate: string;
  billRate: string;
  billable: boolean;
  description?: string;
};

/** POST /khadamat/projects/{id}/entries: a time entry on the project. */
export async function addTimeEntry(qc: QueryClient, projectId: EntityId, body: TimeEntryBody) {
  await apiRequest(`${projectPath(projectId)}/entries`, { method: "POST", body });
  await projectsWritten(qc);
}

/** POST /khadamat/projects/{id}/bill: the unbilled entries invoiced; the answer numbers the invoice. */
export const billProject = (projectId: EntityId) => apiRequest<{ number: string }>(`${projectPath(projectId)}/bill`, { method: "POST", body: {} });

/** The payout path of one member of staff (POST, settled). */
export const staffPayPath = (staffId: EntityId) => `/khadamat/staff/${encodeURIComponent(String(staffId))}/pay`;

/** A staff member's wages paid out, settled: the lines under `payments`; the projects and staff go stale after it. */
export const staffPayoutSettlement = (s: ProjectStaff): SettlementWrite => ({ path: staffPayPath(s.id), body: {}, member: "payments", invalidate: WRITE_KEYS });

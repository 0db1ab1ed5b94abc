import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { DASHBOARD_KEY, apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { ProjectStaff, ServiceProject, TimeEntry } from "./model";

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

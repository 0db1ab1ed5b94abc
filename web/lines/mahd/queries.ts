import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ChildRecord, DailyReport } from "./model";

/** Today's report; a meal or mood the page has no word for is shown as it came. */
const dailyReportSchema = wireRecord<DailyReport>({
  present: z.boolean(),
  meal: z.string(),
  napMin: z.number(),
  mood: z.string(),
  note: z.string().optional(),
  sent: z.boolean().optional(),
});

const childSchema = wireRecord<ChildRecord>({
  id: entityId,
  name: z.string(),
  group: z.string(),
  groupLabel: z.string(),
  transport: z.boolean(),
  parent: z.string(),
  mobile: z.string(),
  allergies: z.string(),
  pickups: z.string(),
  today: dailyReportSchema.nullable(),
});

export const MAHD_CHILDREN_KEY = ["mahd-children"] as const;

/** The children with their parent, notes and today's report. */
export const mahdChildrenQuery = () =>
  queryOptions({ queryKey: MAHD_CHILDREN_KEY, queryFn: () => apiRead(wireList(childSchema), "/mahd/children") });

export const WRITES = [MAHD_CHILDREN_KEY, DASHBOARD_KEY] as const;

/** Marks the children (and the dashboard) stale after a write. */
export const childrenWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

/** A child registered: the parent, the name, the age group, transport and, when typed, allergies and who may pick up. */
export type ChildBody = { parentId: string; name: string; group: string; transport: boolean; allergies?: string; pickups?: string };

/** POST /mahd/children: a child registered under a parent. */
export async function registerChild(qc: QueryClient, body: ChildBody) {
  await apiRequest("/mahd/children", { method: "POST", body });
  await childrenWritten(qc);
}

/** The day's report of a child: presence, meal, nap minutes, mood and a note. */
export type DailyReportBody = { present: boolean; meal: string; napMin: number; mood: string; note?: string };

/** PUT /mahd/children/{id}/report: today's report of a child. */
export async function saveDailyReport(qc: QueryClient, childId: string, body: DailyReportBody) {
  await apiRequest(`/mahd/children/${encodeURIComponent(childId)}/report`, { method: "PUT", body });
  await childrenWritten(qc);
}

/** POST /mahd/reports/send: the day's reports not yet sent go to the parents; the answer counts them. */
export const sendDailyReports = () => apiRequest<{ reports: number; sent: number }>("/mahd/reports/send", { method: "POST" });

/** POST /mahd/bills: the month's tuition invoiced per family; the answer counts the families billed (nothing listed here changes). */
export const billTuition = (body: { year: number; month: number }) => apiRequest<{ families: number }>("/mahd/bills", { method: "POST", body });

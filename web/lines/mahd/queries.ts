import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { DASHBOARD_KEY, apiRead } from "@/frame/api";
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

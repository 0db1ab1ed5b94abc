import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CHAP_SETTINGS_KEY, PRINT_JOBS_KEY, type PrintJob, type PrintShopSettings } from "./model";

const printJobSchema = wireRecord<PrintJob>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  title: z.string(),
  customer: z.string(),
  spec: wireRecord({ qty: z.number(), colors: z.number(), sides: z.number() }),
  dueAt: z.string(),
  late: z.boolean(),
  total: rialText,
  remaining: rialText,
  margin: rialText,
  status: z.string(),
  approvedBy: z.string().nullable().optional(),
  approvedVia: z.string().nullable().optional(),
});

/** GET /chap/jobs. */
export const printJobsQuery = () => queryOptions({ queryKey: PRINT_JOBS_KEY, queryFn: () => apiRead(wireList(printJobSchema), "/chap/jobs") });

const printShopSettingsSchema = wireRecord<PrintShopSettings>({
  papers: wireList(wireRecord({ key: z.string(), name: z.string() })),
  bindingPerUnit: z.record(z.string()),
});

/** GET /chap/settings. */
export const chapSettingsQuery = () => queryOptions({ queryKey: CHAP_SETTINGS_KEY, queryFn: () => apiRead(printShopSettingsSchema, "/chap/settings") });

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { cancelOrder } from "@/archetypes/shared/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CHAP_SETTINGS_KEY, PRINT_JOBS_KEY, WRITES, jobPath, type PrintJob, type PrintQuote, type PrintShopSettings } from "./model";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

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

/** POST /chap/jobs/{id}/advance to "approved": the customer approved the design, by whom and how. */
export async function approveDesign(qc: QueryClient, id: string, body: { approvedBy: string; approvedVia: string }): Promise<void> {
  await apiRequest(jobPath(id), { method: "POST", body: { to: "approved", ...body } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/**
 * A print job as priced: the customer, the title, the print's details
 * (`spec`: quantity, ups, paper, colours, sides, lamination, binding) and the
 * agreed price when typed.
 */
export type PrintJobBody = Record<string, unknown>;

/** POST /chap/jobs/quote: the job's price and least deposit; nothing is stored. */
export const quotePrintJob = (body: PrintJobBody) => apiRequest<PrintQuote>("/chap/jobs/quote", { method: "POST", body });

/** POST /chap/jobs, sent with a key: the job with its due date, and its deposit's payment lines (none when no deposit is due). */
export const printJobRequest = (body: PrintJobBody, dueAt: string | null, deposit?: []): MoneyRequest => ({
  path: "/chap/jobs",
  body: deposit ? { ...body, dueAt, deposit } : { ...body, dueAt },
});

/** After a print job is registered: the jobs are stale. */
export const printJobsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

/** `printJobRequest` settled, its payment lines under `deposit`; `WRITES` and the dashboard go stale after it. */
export const printJobSettlement = (body: PrintJobBody, dueAt: string | null, deposit?: []): SettlementWrite => ({ ...printJobRequest(body, dueAt, deposit), member: "deposit", invalidate: WRITES });

/** POST /chap/jobs/{id}/advance {`to`}: the job moved to its next stage; the jobs go stale after it. */
export async function advancePrintJob(qc: QueryClient, id: string, to: string): Promise<void> {
  await apiRequest(jobPath(id), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** The job delivered, settled: what is left under `payments` (none sent when nothing is); the jobs go stale after it. */
export const deliverPrintJobSettlement = (id: string): SettlementWrite => ({
  path: jobPath(id),
  body: { to: "delivered", payments: [] },
  member: "payments",
  invalidate: WRITES,
});

/** The job cancelled; the jobs go stale after it. */
export const cancelPrintJob = (qc: QueryClient, id: string) => cancelOrder(qc, jobPath(id), WRITES);

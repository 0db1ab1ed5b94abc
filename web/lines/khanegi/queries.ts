import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { HOME_SETTINGS_KEY, HOME_TASKS_KEY, type HomeVisit, type HomeVisitSettings, type InvoiceForVisits } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** The filters of the visit list, in the order of the key. */
export interface HomeTaskFilters {
  from: string | null;
  to: string | null;
  kind: string;
  status: string;
}

/** A visit; a kind, window or status the page has no word for is shown as it came. */
const visitSchema = wireRecord<HomeVisit>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  kind: z.string(),
  status: z.string(),
  slot: z.string(),
  scheduledOn: isoDateText,
  technician: z.string(),
  person: wireRecord<NonNullable<HomeVisit["person"]>>({ displayName: z.string() }).nullable(),
  address: z.string(),
  phone: z.string(),
  item: wireRecord<NonNullable<HomeVisit["item"]>>({ name: z.string() }).nullable(),
  serialNo: z.string(),
  invoiceNumber: z.union([z.string(), z.number()]).nullable(),
  underWarranty: z.boolean(),
  fee: rialText,
  feeInvoiceNumber: z.union([z.string(), z.number()]).nullable(),
  result: z.string(),
});

/** Every visit list starts with this key. */
export const homeTaskKeys = { all: [HOME_TASKS_KEY] as const };

/** The visits in a range of days (asked only with both ends chosen); the kind is sent only when chosen. */
export const homeTasksQuery = ({ from, to, kind, status }: HomeTaskFilters) => {
  const query: Record<string, string> = { from: from ?? "", to: to ?? "", status };
  if (kind) query.kind = kind;
  return queryOptions({
    queryKey: [HOME_TASKS_KEY, from, to, kind, status],
    queryFn: () => apiRead(wireList(visitSchema), "/khanegi/tasks", { query }),
    enabled: from !== null && to !== null,
  });
};

const capacitySchema = wireRecord<HomeVisitSettings["capacity"]>({ delivery: z.number(), install: z.number(), service: z.number() });
const homeSettingsSchema = wireRecord<HomeVisitSettings>({
  capacity: capacitySchema,
  installFee: rialText,
  serviceFee: rialText,
  freeInstall: z.boolean(),
});

/** GET /khanegi/settings: the capacity of a time window per kind, the fees. */
export const loadHomeSettings = () => apiRead(homeSettingsSchema, "/khanegi/settings");

/** The settings under their key, shared by the page and the settings form. */
export const homeSettingsQuery = () => queryOptions({ queryKey: HOME_SETTINGS_KEY, queryFn: loadHomeSettings });

/** Marks the visits stale after a write on them. */
export const visitsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, homeTaskKeys.all);

/** POST /khanegi/tasks: one visit booked (a delivery, an installation or a service call); the answer says whether it is under warranty. */
export const bookVisit = (body: Record<string, unknown>) => apiRequest<{ underWarranty?: boolean }>("/khanegi/tasks", { method: "POST", body });

/** POST /khanegi/tasks/{id}/close: the visit's outcome and fee; a fee due is settled with it. */
export const closeVisitRequest = (visitId: string, body: { status: string; result: string; fee: string | null }): MoneyRequest => ({
  path: `/khanegi/tasks/${encodeURIComponent(visitId)}/close`,
  body,
});

/** POST /khanegi/tasks/{id}/reschedule: the visit moved to another day, slot or technician. */
export async function rescheduleVisit(qc: QueryClient, visitId: string, body: { scheduledOn: string | null; slot: string; technician: string }) {
  await apiRequest(`/khanegi/tasks/${encodeURIComponent(visitId)}/reschedule`, { method: "POST", body });
  await visitsWritten(qc);
}

/** PUT /khanegi/settings: the visits a day may take per kind, the fees and whether installation is free. */
export async function saveVisitSettings(
  qc: QueryClient,
  body: { capacity: Record<string, number>; installFee: string; serviceFee: string; freeInstall: boolean },
) {
  await apiRequest("/khanegi/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, HOME_SETTINGS_KEY);
}

/** GET /khanegi/invoice/{number}: a sale invoice with its lines, to book its delivery and installation visits. */
export const invoiceForVisits = (invoiceNumber: string) => apiRequest<InvoiceForVisits>(`/khanegi/invoice/${invoiceNumber}`);

/** `closeVisitRequest` settled, its payment lines under `payments`; `[homeTaskKeys.all]` and the dashboard go stale after it. */
export const closeVisitSettlement = (visitId: string, body: { status: string; result: string; fee: string | null }): SettlementWrite => ({ ...closeVisitRequest(visitId, body), member: "payments", invalidate: [homeTaskKeys.all] });

import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BodyRates, GarageEstimate, MechanicShare } from "./model";
import { ESTIMATES_KEY, RATES_KEY, SHARES_KEY } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const mechanicShareSchema = wireRecord<MechanicShare>({
  technicianId: entityId,
  name: z.string(),
  lines: z.number(),
  labor: rialText,
  share: rialText,
  paid: rialText,
});

export const sharesQuery = () =>
  queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(mechanicShareSchema), "/mekaniki/shares") });

/** A status the page has no badge for is drawn as it came, so any text is read. */
const estimateSchema = wireRecord<GarageEstimate>({
  id: entityId,
  job: wireRecord<NonNullable<GarageEstimate["job"]>>({ number: z.number(), subject: z.string(), customer: z.string() }).nullable(),
  createdAt: z.string(),
  sentAt: z.string().nullable(),
  total: rialText,
  status: z.string(),
  decidedBy: z.string(),
});

/** Every estimate list starts with this key. */
export const estimateKeys = { all: [ESTIMATES_KEY] as const };

/** The estimates in one status. */
export const estimatesQuery = (status: string) =>
  queryOptions({
    queryKey: [ESTIMATES_KEY, status],
    queryFn: () => apiRead(wireList(estimateSchema), "/mekaniki/estimates", { query: { status } }),
  });

const bodyRatesSchema = wireRecord<BodyRates>({ repair: z.string(), paint: z.string(), replace: z.string() });

/** The body-work rates: three texts; the page reads only whole-rial texts and treats the rest as unset. */
export const bodyRatesQuery = () => queryOptions({ queryKey: RATES_KEY, queryFn: () => apiRead(bodyRatesSchema, "/mekaniki/rates") });

/** Marks the estimates stale after a write on them. */
export const estimatesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, estimateKeys.all);

/** POST /mekaniki/jobs/{id}/estimates: a bodywork estimate of a job card, line by line. */
export async function createEstimate(qc: QueryClient, jobId: string, lines: unknown[]) {
  await apiRequest(`/mekaniki/jobs/${jobId}/estimates`, { method: "POST", body: { lines } });
  await estimatesWritten(qc);
}

/** PUT /mekaniki/rates: the bodywork rates of repair, paint and replacement. */
export async function saveBodyRates(qc: QueryClient, body: BodyRates) {
  await apiRequest("/mekaniki/rates", { method: "PUT", body });
  await invalidateAfterWrite(qc, RATES_KEY);
}

/** POST /mekaniki/estimates/{id}/decide: the customer's answer; an approved estimate joins the job card. */
export const decideEstimate = (estimateId: string, approve: boolean) =>
  apiRequest(`/mekaniki/estimates/${estimateId}/decide`, { method: "POST", body: { approve } });

/** The settlement path of a technician's share (POST, settled). */
export const sharePayPath = (technicianId: string) => `/mekaniki/shares/${technicianId}/settle`;

/** A technician's share paid out, settled (part may stay owed): the lines under `payments`; the shares go stale after it. */
export const sharePayoutSettlement = (row: MechanicShare): SettlementWrite => ({
  path: sharePayPath(row.technicianId),
  body: {},
  member: "payments",
  invalidate: [SHARES_KEY],
});

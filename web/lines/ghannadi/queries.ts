import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { statusFilterQuery, type FileContent } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { CakeOrder, CakeOrderStatus, CakeQuote } from "./model";

export const CAKES_KEY = "ghannadi-cakes";

const cakeSchema = wireRecord<CakeOrder>({ id: entityId, dueAt: z.string(), status: z.string() });

/** GET /ghannadi/cakes of one status filter (the open orders by default). */
export const cakesQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(CAKES_KEY, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(cakeSchema), "/ghannadi/cakes", { query }) });
};

/** GET the picture of a cake's design, as a data URL's parts. */
export const cakeDesignQuery = (orderId: string) =>
  queryOptions({
    queryKey: ["ghannadi-design", orderId],
    queryFn: () => apiRead(wireRecord<FileContent>({ mime: z.string(), base64: z.string() }), `/ghannadi/cakes/${orderId}/design`),
  });

/** What prices a cake: the customer, the cake, its weight and whether a photo is printed on it. */
export type CakeQuoteBody = { personId: string | null; itemId: string; weightKg: number; photoPrint: boolean };

/** POST /ghannadi/cakes/quote: the order's total and the least deposit (nothing is written). */
export const quoteCake = (body: CakeQuoteBody) => apiRequest<CakeQuote>("/ghannadi/cakes/quote", { method: "POST", body });

/** POST /ghannadi/cakes: the order taken with its deposit settled (the settlement's own request). */
export const cakeOrderRequest = (
  body: CakeQuoteBody & { dueAt: string | null; flavor: string; message: string; notes: string; design: FileContent | null },
): MoneyRequest => ({ path: "/ghannadi/cakes", body });

/** POST /ghannadi/cakes/{id}/status with `to` "delivered": the delivery, what remains settled first. */
export const deliverCakeRequest = (id: string) => ({ path: `/ghannadi/cakes/${id}/status`, body: { to: "delivered", payments: [] } });

/** POST /ghannadi/cakes/{id}/status: the order moved to a status that settles nothing. */
export async function moveCake(id: string, to: CakeOrderStatus) {
  await apiRequest(`/ghannadi/cakes/${id}/status`, { method: "POST", body: { to } });
}

/** Marks the cake orders stale after a write on them. */
export const cakesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, [CAKES_KEY]);

/** `cakeOrderRequest` settled, its payment lines under `deposit`; `[[CAKES_KEY]]` and the dashboard go stale after it. */
export const cakeOrderSettlement = (body: CakeQuoteBody & { dueAt: string | null; flavor: string; message: string; notes: string; design: FileContent | null }): SettlementWrite => ({ ...cakeOrderRequest(body), member: "deposit", invalidate: [[CAKES_KEY]] });

/** `deliverCakeRequest` settled, its payment lines under `payments`; `[[CAKES_KEY]]` and the dashboard go stale after it. */
export const deliverCakeSettlement = (id: string): SettlementWrite => ({ ...deliverCakeRequest(id), member: "payments", invalidate: [[CAKES_KEY]] });

import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LaundryOrder, LaundryQuote } from "./model";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

/** The laundry's orders: `all` reaches every tag search. */
export const laundryKeys = {
  all: ["laundry"] as const,
  list: (tag: string) => ["laundry", tag] as const,
};
export const LAUNDRY_KEY = laundryKeys.all;
export const laundryKey = laundryKeys.list;

const orderSchema = wireRecord<LaundryOrder>({ id: entityId, remaining: rialText.optional() });

/** The orders, or those holding one tag. */
export const laundryOrdersQuery = (tag: string) =>
  queryOptions({
    queryKey: laundryKeys.list(tag),
    queryFn: () => apiRead(wireList(orderSchema), "/khoshkshooi/orders", tag ? { query: { tag } } : {}),
  });

export const WRITE_KEYS = [LAUNDRY_KEY];

/** An intake: the customer and each piece with its colour, note and stain. */
export type LaundryIntakeBody = { personId: string; pieces: Array<{ itemId: string; color?: string; note?: string; stain: boolean }> } & Record<string, unknown>;

/** POST /khoshkshooi/orders/quote: what the intake comes to (nothing is written). */
export const quoteLaundry = (body: LaundryIntakeBody) => apiRequest<LaundryQuote>("/khoshkshooi/orders/quote", { method: "POST", body });

/** POST /khoshkshooi/orders with its prepayment settled (the settlement's own request). */
export const laundryIntakeRequest = (body: LaundryIntakeBody): MoneyRequest => ({ path: "/khoshkshooi/orders", body });

/** POST /khoshkshooi/orders paid on delivery: the intake registered with nothing settled now. */
export async function registerLaundryIntake(qc: QueryClient, body: LaundryIntakeBody) {
  const answer = await apiRequest("/khoshkshooi/orders", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** POST /khoshkshooi/pieces/{id}/damage: a damaged piece compensated, credited to the customer (sent with a key). */
export const pieceDamageRequest = (pieceId: string, body: { amount: string; note: string }): MoneyRequest => ({
  path: `/khoshkshooi/pieces/${pieceId}/damage`,
  body,
});

/** Marks the orders stale after a write on them. */
export const laundryWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITE_KEYS);

/** The status path of an order (its steps post `to` there). */
export const laundryStatusPath = (orderId: string) => `/khoshkshooi/orders/${orderId}/status`;

/** `laundryIntakeRequest` settled, its payment lines under `prepay`; `WRITE_KEYS` and the dashboard go stale after it. */
export const laundryIntakeSettlement = (body: LaundryIntakeBody): SettlementWrite => ({ ...laundryIntakeRequest(body), member: "prepay", invalidate: WRITE_KEYS });

/** POST /khoshkshooi/orders/{id}/status {`to`}: the order moved to its next stage; the orders go stale after it. */
export async function advanceLaundryOrder(qc: QueryClient, id: string, to: string): Promise<void> {
  await apiRequest(laundryStatusPath(id), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** The order delivered, settled: what is left under `payments` (none sent when nothing is); the orders go stale after it. */
export const deliverLaundrySettlement = (id: string): SettlementWrite => ({
  path: laundryStatusPath(id),
  body: { to: "delivered", payments: [] },
  member: "payments",
  invalidate: WRITE_KEYS,
});

import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite, DASHBOARD_KEY } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { itemsForSelectQuery } from "@/shared/lookups";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** An open order as the service lists it. */
export interface TailoringOrder {
  id: string;
  number: number | string;
  customer: string;
  dueOn: string | null;
  garment: string;
  measures: Record<string, number>;
  fabric: string;
  price: string;
  deposit: string;
  stage: string;
  stageLabel: string;
  fittings: number;
  next: string[];
  remaining: string;
}

/** An open order; the page reads missing measurements or next stages as none. */
const orderSchema = wireRecord<TailoringOrder>({
  id: entityId,
  number: z.union([z.number(), z.string()]),
  customer: z.string(),
  dueOn: isoDateText.nullable(),
  garment: z.string(),
  measures: z.record(z.number()).nullish(),
  fabric: z.string(),
  price: rialText,
  deposit: rialText,
  stage: z.string(),
  stageLabel: z.string(),
  fittings: z.number(),
  next: z.array(z.string()).nullish(),
  remaining: rialText,
});

export const MEZON_ORDERS_KEY = ["mezon-orders"] as const;

/** The open tailoring orders with their measurements, stage and the stages they may move to. */
export const mezonOrdersQuery = () =>
  queryOptions({ queryKey: MEZON_ORDERS_KEY, queryFn: () => apiRead(wireList(orderSchema), "/mezon/orders") });

/** The items offered as the order's fabric. */
export const mezonFabricsQuery = () => itemsForSelectQuery();

/** The body measurements in their order, in centimetres. */
export const MEASURES = [
  { key: "height", label: "قد لباس" },
  { key: "shoulder", label: "سرشانه" },
  { key: "chest", label: "دور سینه" },
  { key: "waist", label: "دور کمر" },
  { key: "hip", label: "دور باسن" },
  { key: "sleeve", label: "قد آستین" },
  { key: "arm", label: "دور بازو" },
  { key: "neck", label: "دور گردن" },
] as const;

export const WRITES = [MEZON_ORDERS_KEY];

/** Marks the orders stale after a write on them. */
export const ordersWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

/** GET /mezon/measures/{personId}: the customer's last measurements, to fill a new order. */
export const lastMeasures = (personId: string) =>
  apiRequest<{ measures?: Record<string, unknown> | null }>(`/mezon/measures/${encodeURIComponent(personId)}`);

/** POST /mezon/orders: a tailoring order with its deposit settled (the settlement's own request). */
export const tailoringOrderRequest = (body: Record<string, unknown>): MoneyRequest => ({ path: "/mezon/orders", body });

const stagePath = (orderId: string) => `/mezon/orders/${encodeURIComponent(orderId)}/stage`;

/** POST /mezon/orders/{id}/stage with `to` "delivered": the delivery, what remains settled first. */
export const deliverOrderRequest = (orderId: string) => ({ path: stagePath(orderId), body: { to: "delivered", payments: [] } });

/** POST /mezon/orders/{id}/stage: the order moved to a stage that settles nothing. */
export const moveOrderStage = (orderId: string, to: string) => apiRequest(stagePath(orderId), { method: "POST", body: { to } });

/** `deliverOrderRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const deliverOrderSettlement = (orderId: string): SettlementWrite => ({ ...deliverOrderRequest(orderId), member: "payments", invalidate: WRITES });

/** `tailoringOrderRequest` settled, its payment lines under `deposit`; `[...WRITES, DASHBOARD_KEY]` and the dashboard go stale after it. */
export const tailoringOrderSettlement = (body: Record<string, unknown>): SettlementWrite => ({ ...tailoringOrderRequest(body), member: "deposit", invalidate: [...WRITES, DASHBOARD_KEY] });

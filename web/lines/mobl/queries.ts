import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FurnitureOrder, FurnitureQuote } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** An order; its status is any stage, "cancelled" or one the page shows with the service's label. */
const orderSchema = wireRecord<FurnitureOrder>({
  id: entityId,
  number: z.number(),
  model: z.string(),
  qty: z.number(),
  customer: z.string(),
  address: z.string(),
  fabric: z.string(),
  color: z.string(),
  status: z.string(),
  statusLabel: z.string(),
  late: z.boolean(),
  progress: z.number(),
  dueAt: z.string(),
  estimate: z.string().nullish(),
  total: rialText,
  deposit: rialText,
  remaining: rialText,
});

export const FURNITURE_ORDERS_KEY = ["furniture-orders"] as const;

/** The made-to-order furniture with its stage, dates and what is still to be paid. */
export const furnitureOrdersQuery = () =>
  queryOptions({ queryKey: FURNITURE_ORDERS_KEY, queryFn: () => apiRead(wireList(orderSchema), "/mobl/orders") });

export const WRITE_KEYS = [FURNITURE_ORDERS_KEY];

/** What prices a furniture order: the customer, the piece, the count, a price of its own and the installation fee. */
export type FurnitureQuoteBody = { personId: string; itemId: string; qty: number; unitPrice?: string; installFee: string };

/** POST /mobl/orders/quote: the order's total and least deposit (nothing is written). */
export const quoteFurniture = (body: FurnitureQuoteBody) => apiRequest<FurnitureQuote>("/mobl/orders/quote", { method: "POST", body });

/** POST /mobl/orders: the order with its deposit settled (the settlement's own request). */
export const furnitureOrderRequest = (
  body: FurnitureQuoteBody & { fabric?: string; color?: string; dueAt: string | null; address?: string },
): MoneyRequest => ({ path: "/mobl/orders", body });

/** POST /mobl/orders/{id}/advance: the order moved to a stage (delivery settles what remains first). */
export const advanceFurnitureRequest = (orderId: string, to: string) => ({ path: `/mobl/orders/${orderId}/advance`, body: { to } });

/** `furnitureOrderRequest` settled, its payment lines under `deposit`; `WRITE_KEYS` and the dashboard go stale after it. */
export const furnitureOrderSettlement = (body: FurnitureQuoteBody & { fabric?: string; color?: string; dueAt: string | null; address?: string }): SettlementWrite => ({ ...furnitureOrderRequest(body), member: "deposit", invalidate: WRITE_KEYS });

/** `advanceFurnitureRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const advanceFurnitureSettlement = (orderId: string, to: string): SettlementWrite => ({ ...advanceFurnitureRequest(orderId, to), member: "payments", invalidate: WRITE_KEYS });

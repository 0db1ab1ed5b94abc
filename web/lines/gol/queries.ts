import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FreshBatch } from "./model";
import { FLOWER_ORDERS_KEY, GOL_FRESH_KEY, type FlowerOrder, type FlowerQuote, WRITE_KEYS } from "./shared";

const freshBatchSchema = wireRecord<FreshBatch>({
  itemId: entityId,
  name: z.string(),
  batchNo: z.string(),
  qty: z.number(),
  salePrice: rialText,
  state: z.enum(["fresh", "last-day", "expired"]),
  daysLeft: z.number(),
});

/** GET /gol/fresh. */
export const golFreshQuery = () => queryOptions({ queryKey: GOL_FRESH_KEY, queryFn: () => apiRead(wireList(freshBatchSchema), "/gol/fresh") });

const flowerOrderSchema = wireRecord<FlowerOrder>({
  id: entityId,
  number: z.number(),
  type: z.enum(["bouquet", "wreath", "basket", "box", "plant"]),
  status: z.enum(["delivered", "cancelled", "out", "pending", "arranging"]),
  recipientName: z.string(),
  recipientPhone: z.string().nullable(),
  address: z.string().nullable(),
  deliverAt: z.string(),
  cardMessage: z.string().nullable(),
  stems: wireList(wireRecord({ qty: z.number(), name: z.string() })),
  customer: z.string(),
  courier: z.string().nullable(),
  total: rialText,
  remaining: rialText,
});

/** GET /gol/orders. */
export const flowerOrdersQuery = () => queryOptions({ queryKey: FLOWER_ORDERS_KEY, queryFn: () => apiRead(wireList(flowerOrderSchema), "/gol/orders") });

/** POST /gol/fresh/receive: a delivery of stems received from a supplier, a new batch per line, its price settled. */
export const receiveFreshRequest = (body: { supplierId: string; lines: Array<{ itemId: string; qty: number; unitPrice: string }> }): MoneyRequest => ({
  path: "/gol/fresh/receive",
  body,
});

/** POST /gol/fresh/waste: the wilted stems written off; the answer counts them. */
export const writeOffWilted = () => apiRequest<{ stems?: number }>("/gol/fresh/waste", { method: "POST" });

/** Marks the fresh stock stale after a write on it. */
export const freshWritten = (qc: QueryClient) => invalidateAfterWrite(qc, GOL_FRESH_KEY);

/** What prices a flower order: the customer, the kind, the stems and the arranging and delivery fees. */
export type FlowerQuoteBody = {
  personId: string;
  type: string;
  stems: Array<{ itemId: string; qty: number }>;
  arrangeFee: string;
  deliveryFee: string;
};

/** POST /gol/orders/quote: the order's total and the least prepayment (nothing is written). */
export const quoteFlowerOrder = (body: FlowerQuoteBody) => apiRequest<FlowerQuote>("/gol/orders/quote", { method: "POST", body });

/** POST /gol/orders: the order taken with its prepayment settled (the settlement's own request). */
export const flowerOrderRequest = (
  body: FlowerQuoteBody & { recipientName: string; recipientPhone?: string; address?: string; deliverAt: string | null; cardMessage?: string },
): MoneyRequest => ({ path: "/gol/orders", body });

/** POST /gol/orders/{id}/status: the order moved on (delivery settles what remains first). */
export const flowerStepRequest = (id: string, body: Record<string, unknown> & { to: string }) => ({ path: `/gol/orders/${id}/status`, body });

/** `receiveFreshRequest` settled, its payment lines under `payments`; `[GOL_FRESH_KEY]` and the dashboard go stale after it. */
export const receiveFreshSettlement = (body: { supplierId: string; lines: Array<{ itemId: string; qty: number; unitPrice: string }> }): SettlementWrite => ({ ...receiveFreshRequest(body), member: "payments", invalidate: [GOL_FRESH_KEY] });

/** `flowerOrderRequest` settled, its payment lines under `prepay`; `WRITE_KEYS` and the dashboard go stale after it. */
export const flowerOrderSettlement = (body: FlowerQuoteBody & { recipientName: string; recipientPhone?: string; address?: string; deliverAt: string | null; cardMessage?: string }): SettlementWrite => ({ ...flowerOrderRequest(body), member: "prepay", invalidate: WRITE_KEYS });

/** `flowerStepRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const flowerStepSettlement = (id: string, body: Record<string, unknown> & { to: string }): SettlementWrite => ({ ...flowerStepRequest(id, body), member: "payments", invalidate: WRITE_KEYS });

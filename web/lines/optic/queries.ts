import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";

export type OpticStatus = "ordered" | "at-lab" | "received" | "delivered" | "cancelled";

export interface OpticOrder {
  id: string;
  number: string | number;
  createdAt: string;
  customer: { displayName: string };
  rx: { od: string; os: string; pd: string } | null;
  frame: string;
  lens: string;
  lab: string;
  dueDate: string | null;
  balance: string;
  insurerShare: string;
  status: OpticStatus;
  statusLabel: string;
}

export interface SavedRx {
  id: string;
  createdAt: string;
  summary: { od: string; os: string };
}

export const OPTIC_ORDERS_KEY = "optic-orders";
export const OPTIC_RX_KEY = "optic-rx";

/** Every order list and every customer's prescriptions start with these keys. */
export const opticKeys = {
  orders: [OPTIC_ORDERS_KEY] as const,
  prescriptions: (personId: string | number | undefined) => [OPTIC_RX_KEY, personId] as const,
};

/**
 * An order as the list draws it. The balance is read as text: the page shows
 * a balance it cannot read as that row's error and never delivers against it;
 * a status it has no tone for is drawn neutral.
 */
const orderSchema = wireRecord<OpticOrder>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  createdAt: z.string(),
  customer: wireRecord<OpticOrder["customer"]>({ displayName: z.string() }),
  rx: wireRecord<NonNullable<OpticOrder["rx"]>>({ od: z.string(), os: z.string(), pd: z.string() }).nullable(),
  frame: z.string(),
  lens: z.string(),
  lab: z.string(),
  dueDate: isoDateText.nullable(),
  balance: z.string(),
  insurerShare: rialText,
  status: z.string(),
  statusLabel: z.string(),
});

const savedRxSchema = wireRecord<SavedRx>({
  id: entityId,
  createdAt: z.string(),
  summary: wireRecord<SavedRx["summary"]>({ od: z.string(), os: z.string() }),
});

/** The orders of one status filter (the open ones by default). */
export const opticOrdersQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(OPTIC_ORDERS_KEY, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(orderSchema), "/optic/orders", { query }) });
};

/** A customer's stored prescriptions (the customer's id as the key's second member). */
export const savedRxQuery = (personId: string | number | undefined) =>
  queryOptions({
    queryKey: opticKeys.prescriptions(personId),
    queryFn: () => apiRead(wireList(savedRxSchema), `/optic/customers/${encodeURIComponent(String(personId))}/prescriptions`),
  });

/** The refusal of a prepayment with no cash box to take it. */
export const NO_CASH_BOX = "صندوق فعالی نیست؛ پیش‌پرداخت نقدی بدون صندوق ثبت نمی‌شود";

/** The status call of an order: a step posts {`to`} there, the delivery with its payments. */
export const opticStatusPath = (o: OpticOrder) => `/optic/orders/${encodeURIComponent(o.id)}/status`;

/** POST /optic/orders/{id}/status: the order moves to `to`. */
export async function moveOpticOrder(qc: QueryClient, o: OpticOrder, to: OpticStatus): Promise<void> {
  await apiRequest(opticStatusPath(o), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, opticKeys.orders);
}

/**
 * POST /optic/customers/{id}/prescriptions: stores a customer's prescription
 * and answers its id. Their saved prescriptions are marked stale without
 * waiting, so the order that uses it goes on at once.
 */
export async function saveCustomerRx(qc: QueryClient, personId: string | number, rx: unknown): Promise<{ id: string }> {
  const answer = await apiRequest<{ id: string }>(`/optic/customers/${encodeURIComponent(String(personId))}/prescriptions`, {
    method: "POST",
    body: { rx },
  });
  void invalidateAfterWrite(qc, opticKeys.prescriptions(personId));
  return answer;
}

/** A new glasses order: the prescription, frame, lens, lab and insurer, and what is paid now. */
export interface NewOpticOrder {
  personId: string | number;
  rxId: string | null;
  frameItemId: string | number | null;
  lensItemId: string | number | null;
  labId: string | number | null;
  labCost: string | null;
  dueDate: string | null;
  insurerId: string | number | null;
  insurerShare: string | null;
  payments: Array<{ method: "cash"; amount: string; cashBoxId: string | number }>;
}

/** POST /optic/orders, sent with its key (the payment is money). */
export const newOpticOrderRequest = (body: NewOpticOrder): MoneyRequest => ({ path: "/optic/orders", body: { ...body } });

/** After an order is placed: the order lists go stale. */
export const opticOrdersWritten = (qc: QueryClient) => invalidateAfterWrite(qc, opticKeys.orders);

/** The order delivered, settled: what is left under `payments`; the orders go stale after it. */
export const deliverOpticSettlement = (o: OpticOrder): SettlementWrite => ({ path: opticStatusPath(o), body: { to: "delivered" }, member: "payments", invalidate: [opticKeys.orders] });

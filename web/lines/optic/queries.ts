import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { OpticOrder, SavedRx } from "./OrdersPage";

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

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";
import type { CartonItem, CartonTier, SaleLine, TradePartner } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

/** The cheques of the coming weeks, week by week, and the heavy ones. */
export interface ChequeCalendar {
  weeks: Array<{ from: IsoDate; in: string; out: string; net: string; cumulative: string; big: number }>;
  bigCheque: string;
  big: Array<{
    id: string;
    direction: "in" | "out";
    amount: string;
    person: string;
    number: string;
    bankName: string | null;
    dueDate: IsoDate;
    overdue: boolean;
  }>;
}

export const BONAKDAR_CHEQUES_KEY = ["bonakdar-cheques"] as const;
export const BONAKDAR_ITEMS_KEY = ["bonakdar-items"] as const;
export const BONAKDAR_PARTNERS_KEY = ["bonakdar-partners"] as const;

const chequeWeekSchema = wireRecord<ChequeCalendar["weeks"][number]>({
  from: isoDateText,
  in: rialText,
  out: rialText,
  net: rialText,
  cumulative: rialText,
  big: z.number(),
});

const bigChequeSchema = wireRecord<ChequeCalendar["big"][number]>({
  id: entityId,
  direction: z.enum(["in", "out"]),
  amount: rialText,
  person: z.string(),
  number: z.string(),
  bankName: z.string().nullable(),
  dueDate: isoDateText,
  overdue: z.boolean(),
});

const chequeCalendarSchema = wireRecord<ChequeCalendar>({
  weeks: wireList(chequeWeekSchema),
  bigCheque: rialText,
  big: wireList(bigChequeSchema),
});

/** GET /bonakdar/cheques: the coming weeks' cheques, week by week, and the heavy ones. */
export const bonakdarChequesQuery = () => queryOptions({ queryKey: BONAKDAR_CHEQUES_KEY, queryFn: () => apiRead(chequeCalendarSchema, "/bonakdar/cheques") });

const cartonTierSchema = wireRecord<CartonTier>({ minCartons: z.number(), cartonPrice: rialText });

const cartonItemSchema = wireRecord<CartonItem>({
  id: entityId,
  name: z.string(),
  code: z.string().nullable(),
  perCarton: z.number(),
  stockCartons: z.number(),
  stockPieces: z.number(),
  piecePrice: rialText,
  tiers: wireList(cartonTierSchema),
});

/** GET /bonakdar/items: the carton items with their stock and price tiers. */
export const bonakdarItemsQuery = () => queryOptions({ queryKey: BONAKDAR_ITEMS_KEY, queryFn: () => apiRead(wireList(cartonItemSchema), "/bonakdar/items") });

const tradePartnerSchema = wireRecord<TradePartner>({
  id: entityId,
  displayName: z.string(),
  partner: z.boolean(),
  mobile: z.string().nullable(),
  receivable: rialText,
  payable: rialText,
  net: rialText,
  chequesIn: rialText,
  chequesOut: rialText,
  nettable: rialText,
});

/** GET /bonakdar/partners: each trade partner's balances and cheques in hand, for netting. */
export const bonakdarPartnersQuery = () => queryOptions({ queryKey: BONAKDAR_PARTNERS_KEY, queryFn: () => apiRead(wireList(tradePartnerSchema), "/bonakdar/partners") });

/** PUT /bonakdar/settings: from what amount a cheque is counted heavy. */
export async function saveBigChequeThreshold(qc: QueryClient, bigCheque: string): Promise<void> {
  await apiRequest("/bonakdar/settings", { method: "PUT", body: { bigCheque } });
  await invalidateAfterWrite(qc, BONAKDAR_CHEQUES_KEY);
}

/** A carton item: its name, its code when given, the pieces in a carton, the piece's price and the price tiers. */
export interface CartonItemBody {
  name: string;
  code?: string;
  perCarton: number;
  piecePrice: string;
  tiers: CartonTier[];
}

/** POST /bonakdar/items: a carton item is defined. */
export async function createCartonItem(qc: QueryClient, body: CartonItemBody): Promise<void> {
  await apiRequest("/bonakdar/items", { method: "POST", body });
  await invalidateAfterWrite(qc, BONAKDAR_ITEMS_KEY);
}

/** PUT /bonakdar/items/{id}/tiers: the item's price tiers, whole. */
export async function saveTiers(qc: QueryClient, itemId: CartonItem["id"], tiers: CartonTier[]): Promise<void> {
  await apiRequest(`/bonakdar/items/${itemId}/tiers`, { method: "PUT", body: { tiers } });
  await invalidateAfterWrite(qc, BONAKDAR_ITEMS_KEY);
}

/** A wholesale order: the customer and the cartons and pieces of each item. */
export type WholesaleOrder = { personId: string; lines: SaleLine[] };

/** POST /bonakdar/orders/preview: the wholesale order priced by its tiers; nothing is stored. */
export const previewWholesale = <P>(order: WholesaleOrder) => apiRequest<P>("/bonakdar/orders/preview", { method: "POST", body: order });

/** POST /bonakdar/orders, sent with the settlement's payments under one key. */
export const wholesaleRequest = (order: WholesaleOrder) => ({ path: "/bonakdar/orders", body: order });

/** POST /bonakdar/partners/{id}/net: what is owed both ways is netted by a voucher; the answer carries its number. */
export async function netPartner(qc: QueryClient, partnerId: TradePartner["id"], amount: string): Promise<{ voucherNumber: string | number }> {
  const answer = await apiRequest<{ voucherNumber: string | number }>(`/bonakdar/partners/${partnerId}/net`, { method: "POST", body: { amount } });
  await invalidateAfterWrite(qc, BONAKDAR_PARTNERS_KEY);
  return answer;
}

/** `wholesaleRequest` settled, its payment lines under `payments`; `[BONAKDAR_ITEMS_KEY]` and the dashboard go stale after it. */
export const wholesaleSettlement = (order: WholesaleOrder): SettlementWrite => ({ ...wholesaleRequest(order), member: "payments", invalidate: [BONAKDAR_ITEMS_KEY] });

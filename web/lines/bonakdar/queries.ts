import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ChequeCalendar } from "./ChequesPage";
import type { CartonItem, CartonTier, TradePartner } from "./model";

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

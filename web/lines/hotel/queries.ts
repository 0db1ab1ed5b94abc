import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { type GuestFolio, type HotelRoom, type InHouseGuest } from "./model";

export const BOARD_KEY = ["hotel-board"] as const;
export const GUESTS_KEY = ["hotel-guests"] as const;
export const FOLIO_KEY = ["hotel-folio"] as const;

/** GET /hotel/guests, kept as sent; the page reads its members. */
export const guestsQuery = () => queryOptions({ queryKey: GUESTS_KEY, queryFn: () => apiRead(wireList(wireRecord<InHouseGuest>({ id: entityId })), "/hotel/guests") });

const roomSchema = wireRecord<HotelRoom>({
  id: entityId,
  name: z.string(),
  floor: z.union([z.string(), z.number()]),
  stay: wireRecord({ id: entityId }).nullable().optional(),
  next: wireRecord({ id: entityId }).nullable().optional(),
});

/** GET /hotel/board: every room with its housekeeping, its stay and its next arrival. */
export const hotelBoardQuery = () => queryOptions({ queryKey: BOARD_KEY, queryFn: () => apiRead(wireList(roomSchema), "/hotel/board") });

const folioSchema = wireRecord<GuestFolio>({
  customerName: z.string(),
  lines: wireList(wireRecord({ id: entityId, unitPrice: rialText, voided: z.boolean() })),
  total: rialText,
  deposit: rialText,
  due: rialText,
});

/** GET the folio of one stay: its nights, its charges and what is still due. */
export const folioQuery = (stayId: EntityId) =>
  queryOptions({
    queryKey: [...FOLIO_KEY, stayId],
    queryFn: () => apiRead(folioSchema, `/hotel/stays/${encodeURIComponent(String(stayId))}/folio`),
  });

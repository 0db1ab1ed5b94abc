import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { type GuestFolio, type HotelRoom, type InHouseGuest } from "./model";

export const BOARD_KEY = ["hotel-board"] as const;
export const GUESTS_KEY = ["hotel-guests"] as const;
export const FOLIO_KEY = ["hotel-folio"] as const;

const guestSchema = wireRecord<InHouseGuest>({
  id: entityId,
  room: z.string(),
  name: z.string(),
  nationality: z.string(),
  nationalId: z.string().nullable(),
  passportNo: z.string().nullable(),
  checkIn: z.string(),
  checkOut: z.string(),
});

/** GET /hotel/guests: the guests in the house, with their room and papers. */
export const guestsQuery = () => queryOptions({ queryKey: GUESTS_KEY, queryFn: () => apiRead(wireList(guestSchema), "/hotel/guests") });

type Stay = NonNullable<HotelRoom["stay"]>;
type Arrival = NonNullable<HotelRoom["next"]>;

/** A room; a housekeeping state the page has no tone for is drawn neutral with the service's label. */
const roomSchema = wireRecord<HotelRoom>({
  id: entityId,
  name: z.string(),
  type: z.string(),
  floor: z.union([z.string(), z.number()]),
  rate: rialText,
  capacity: z.number().nullable(),
  hk: z.string(),
  hkLabel: z.string(),
  stay: wireRecord<Stay>({
    id: entityId,
    customerName: z.string(),
    endsAt: z.string(),
    departsToday: z.boolean(),
    overdue: z.boolean(),
  }).nullish(),
  next: wireRecord<Arrival>({
    id: entityId,
    customerName: z.string(),
    startsAt: z.string(),
    endsAt: z.string(),
    note: z.string(),
    arrivesToday: z.boolean(),
  }).nullish(),
});

/** GET /hotel/board: every room with its housekeeping, its stay and its next arrival. */
export const hotelBoardQuery = () => queryOptions({ queryKey: BOARD_KEY, queryFn: () => apiRead(wireList(roomSchema), "/hotel/board") });

const folioSchema = wireRecord<GuestFolio>({
  customerName: z.string(),
  personId: entityId.nullable(),
  startsAt: z.string(),
  endsAt: z.string(),
  nights: z.number(),
  guests: wireList(wireRecord<GuestFolio["guests"][number]>({ name: z.string() })),
  stay: rialText,
  lines: wireList(
    wireRecord<GuestFolio["lines"][number]>({
      id: entityId,
      description: z.string(),
      source: z.string(),
      qty: quantityValue,
      unitPrice: rialText,
      voided: z.boolean(),
    }),
  ),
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

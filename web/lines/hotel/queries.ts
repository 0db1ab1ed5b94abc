import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { type GuestFolio, type HotelRoom, type InHouseGuest } from "./model";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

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

/** What a write at the desk changes: the board, the guests in house and the folios (and the dashboard). */
export const HOTEL_WRITES = [BOARD_KEY, GUESTS_KEY, FOLIO_KEY, DASHBOARD_KEY];

/** Marks the board, the guests and the folios stale after a write. */
export const hotelWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...HOTEL_WRITES);

const idPath = (id: EntityId) => encodeURIComponent(String(id));

/** POST /hotel/rooms/{id}/housekeeping: the room's housekeeping state. */
export const setHousekeeping = (roomId: EntityId, hk: string) => apiRequest(`/hotel/rooms/${idPath(roomId)}/housekeeping`, { method: "POST", body: { hk } });

/** POST /hotel/reservations: a room booked for the dates, for a guest and a number of people, through a channel. */
export const createReservation = (body: Record<string, unknown> & { roomId: EntityId; checkIn: string | null; checkOut: string | null; guests: number; channel: string }) =>
  apiRequest<{ number: string | number }>("/hotel/reservations", { method: "POST", body });

/** What checks guests in: one row per guest. */
export type CheckInBody = { guests: unknown[] };

/** POST /hotel/stays/{id}/check-in with a deposit settled (the settlement's own request). */
export const checkInRequest = (stayId: EntityId, body: CheckInBody): MoneyRequest => ({ path: `/hotel/stays/${idPath(stayId)}/check-in`, body });

/** POST /hotel/stays/{id}/check-in with no deposit. */
export const checkIn = (stayId: EntityId, body: CheckInBody) => apiRequest(checkInRequest(stayId, body).path, { method: "POST", body });

/** POST /hotel/stays/{id}/check-out: the stay closed and its invoice issued; what is due (or owed back) settled with it. */
export const checkOutRequest = (stayId: EntityId): MoneyRequest => ({ path: `/hotel/stays/${idPath(stayId)}/check-out`, body: {} });

/** POST /hotel/charges/{id}/void: a charge on the folio voided with the desk's reason. */
export const voidCharge = (chargeId: EntityId, reason: string) => apiRequest(`/hotel/charges/${idPath(chargeId)}/void`, { method: "POST", body: { reason } });

/** POST /hotel/stays/{id}/charges: an item or a priced service charged to the room. */
export const addRoomCharge = (stayId: EntityId, body: Record<string, unknown> & { qty: number; source: string }) =>
  apiRequest(`/hotel/stays/${idPath(stayId)}/charges`, { method: "POST", body });

/** POST /hotel/stays/{id}/extend: the stay's check-out moved to another day. */
export const extendStay = (stayId: EntityId, checkOut: string | null) => apiRequest(`/hotel/stays/${idPath(stayId)}/extend`, { method: "POST", body: { checkOut } });

/** `checkInRequest` settled, its payment lines under `deposit`; `HOTEL_WRITES` and the dashboard go stale after it. */
export const checkInSettlement = (stayId: EntityId, body: CheckInBody): SettlementWrite => ({ ...checkInRequest(stayId, body), member: "deposit", invalidate: HOTEL_WRITES });

/**
 * The check-out, settled: what is still due under `payments`, or what the
 * deposit gives back under `refund` (left out when nothing is sent); the
 * board, guests and folio go stale after it.
 */
export const checkOutSettlement = (stayId: EntityId, refund: boolean): SettlementWrite => ({
  ...checkOutRequest(stayId),
  member: refund ? "refund" : "payments",
  invalidate: HOTEL_WRITES,
});

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AJANS_DRIVERS_KEY, TRIP_WRITE_KEYS } from "./model";
import type { DriverSettleKind, TripMode } from "./model";
import type { TaxiDriver, TaxiTrip } from "./model";
import { AJANS_BOARD_KEY, AJANS_TARIFF_KEY } from "./model";
import type { CorporateStatement, TaxiBoard, TaxiTariff } from "./model";
import { AJANS_CORP_KEY } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const taxiDriverSchema = wireRecord<TaxiDriver>({
  id: z.union([z.string(), z.number()]),
  name: z.string(),
  mobile: z.string(),
  busy: z.boolean(),
  todayTrips: z.number(),
  todayFares: rialText,
  balance: rialText,
});

/** GET /ajans/drivers. */
export const ajansDriversQuery = () => queryOptions({ queryKey: AJANS_DRIVERS_KEY, queryFn: () => apiRead(wireList(taxiDriverSchema), "/ajans/drivers") });

const taxiTripSchema = wireRecord<TaxiTrip>({
  id: z.union([z.string(), z.number()]),
  number: z.string(),
  requestedAt: z.string(),
  passengerName: z.string(),
  customer: z.string(),
  origin: z.string(),
  destination: z.string(),
  driver: z.string(),
  fare: rialText,
  mode: z.enum(["cash", "account"]),
  status: z.enum(["assigned", "done", "cancelled"]),
});

const taxiBoardSchema = wireRecord<TaxiBoard>({ today: wireRecord({ trips: z.number() }), trips: wireList(taxiTripSchema) });

/** GET /ajans/board. */
export const ajansBoardQuery = () => queryOptions({ queryKey: AJANS_BOARD_KEY, queryFn: () => apiRead(taxiBoardSchema, "/ajans/board") });

const taxiTariffSchema = wireRecord<TaxiTariff>({ base: rialText, perKm: rialText, perWaitMin: rialText, commissionBp: z.number() });

/** GET /ajans/tariff. */
export const ajansTariffQuery = () => queryOptions({ queryKey: AJANS_TARIFF_KEY, queryFn: () => apiRead(taxiTariffSchema, "/ajans/tariff") });

const corporateSchema = wireRecord<CorporateStatement>({
  id: z.union([entityId, z.number()]),
  name: z.string(),
  count: z.number(),
  total: rialText,
  balance: rialText,
  trips: z.array(wireRecord({ fare: rialText })),
});

/** GET /ajans/corporate from one instant to another (both asked; the page enables it when both are set). */
export const ajansCorporateQuery = (from: string | null, to: string | null) =>
  queryOptions({
    queryKey: [AJANS_CORP_KEY, from, to],
    queryFn: () => apiRead(wireList(corporateSchema), "/ajans/corporate", { query: { from: from!, to: to! } }),
  });

/** The settlement of a driver's account (`kind`: paying the driver or taking what is owed), posted with its payment lines. */
export const settleDriverRequest = (driverId: string | number, kind: DriverSettleKind) => ({ path: `/ajans/drivers/${driverId}/settle`, body: { kind } });

/** What a finished trip records: the waiting minutes, the kilometres when given, the fare when typed by hand. */
export interface FinishTripBody {
  waitMin: number;
  km?: number;
  fare?: string;
}

/** POST /ajans/trips/{id}/finish: the trip is done and its fare booked. */
export async function finishTrip(qc: QueryClient, id: string | number, body: FinishTripBody): Promise<void> {
  await apiRequest(`/ajans/trips/${id}/finish`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
}

/** POST /ajans/trips/{id}/cancel: the trip is cancelled, with its reason. */
export async function cancelTrip(qc: QueryClient, id: string | number, reason: string): Promise<void> {
  await apiRequest(`/ajans/trips/${id}/cancel`, { method: "POST", body: { reason } });
  await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
}

/** The fare tariff: whole rials as text, the commission in basis points. */
export interface TariffBody {
  base: string;
  perKm: string;
  perWaitMin: string;
  commissionBp: number;
}

/** PUT /ajans/tariff: the tariff, whole. */
export async function saveTariff(qc: QueryClient, body: TariffBody): Promise<void> {
  await apiRequest("/ajans/tariff", { method: "PUT", body });
  await invalidateAfterWrite(qc, AJANS_TARIFF_KEY);
}

/** A trip dispatched: the passenger, the way, the driver, and who pays (the company's account or cash). */
export interface DispatchBody {
  passengerName: string;
  origin: string;
  destination: string;
  driverId: string | number | null;
  mode: TripMode;
  customerId: string | null;
  phone?: string;
}

/** POST /ajans/trips: a trip is dispatched; the answer carries its number. */
export async function dispatchTrip(qc: QueryClient, body: DispatchBody): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/ajans/trips", { method: "POST", body });
  await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
  return answer;
}

/** `settleDriverRequest` settled, its payment lines under `payments`; `[AJANS_DRIVERS_KEY]` and the dashboard go stale after it. */
export const settleDriverSettlement = (driverId: string | number, kind: DriverSettleKind): SettlementWrite => ({ ...settleDriverRequest(driverId, kind), member: "payments", invalidate: [AJANS_DRIVERS_KEY] });

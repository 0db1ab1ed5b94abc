import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AJANS_DRIVERS_KEY } from "./model";
import type { TaxiDriver, TaxiTrip } from "./model";
import { AJANS_BOARD_KEY, AJANS_TARIFF_KEY } from "./model";
import type { CorporateStatement, TaxiBoard, TaxiTariff } from "./model";
import { AJANS_CORP_KEY } from "./model";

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

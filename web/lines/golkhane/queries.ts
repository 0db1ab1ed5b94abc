import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import { GH_HOUSES_KEY } from "./model";
import type { ClimateReading, GreenhouseHouse, GrowCycle, HouseBoard } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

const climateReadingSchema = wireRecord<ClimateReading>({
  day: z.string(),
  tempMin: z.number().nullable(),
  tempMax: z.number().nullable(),
  humidity: z.number().nullable(),
  ec: z.number().nullable(),
  ph: z.number().nullable(),
  alerts: z.array(z.string()),
});

const growCycleSchema = wireRecord<GrowCycle>({
  id: entityId,
  status: z.string(),
  crop: z.string(),
  variety: z.string(),
  plants: z.number(),
  expectedKg: z.number(),
  startDate: z.string(),
  progressPct: z.number(),
  g1Kg: z.number(),
  g2Kg: z.number(),
  wasteKg: z.number(),
  yieldPerM2: z.number().nullable(),
  cost: rialText,
  // Empty while nothing is picked yet.
  costPerKg: rialTextOrEmpty,
  g1Pct: z.number().nullable(),
  todayKg: z.number(),
});

const greenhouseHouseSchema = wireRecord<GreenhouseHouse>({
  id: entityId,
  name: z.string(),
  areaM2: z.number(),
  climate: climateReadingSchema.nullable(),
  cycle: growCycleSchema.nullable(),
});

const houseBoardSchema = wireRecord<HouseBoard>({ houses: wireList(greenhouseHouseSchema), ready: z.boolean() });

/** GET /golkhane/houses: each house with its latest climate reading and its current or last cycle. */
export const ghHousesQuery = () => queryOptions({ queryKey: GH_HOUSES_KEY, queryFn: () => apiRead(houseBoardSchema, "/golkhane/houses") });

/** Marks the houses' board stale after a write on it. */
export const housesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, GH_HOUSES_KEY);

// The board's operations answer with what the alerts rule words (`postingNotice`).

/** POST /golkhane/cycles/{id}/picks: a day's harvest by grade and its waste; `final` ends the cycle. */
export const recordPick = (cycleId: string, body: { day: string | null; g1Kg: number; g2Kg: number; wasteKg: number; final: boolean }) =>
  apiRequest<unknown>(`/golkhane/cycles/${cycleId}/picks`, { method: "POST", body });

/** POST /golkhane/houses/{id}/climate: the day's climate readings of a house. */
export const recordClimate = (houseId: string, body: Record<string, unknown> & { day: string | null }) =>
  apiRequest<unknown>(`/golkhane/houses/${houseId}/climate`, { method: "POST", body });

/** POST /golkhane/cycles/{id}/inputs: an input (seed, fertiliser, poison) used on the cycle, out of stock. */
export const recordInputs = (cycleId: string, body: { lines: Array<{ itemId: string; qty: string | null }> }) =>
  apiRequest<unknown>(`/golkhane/cycles/${cycleId}/inputs`, { method: "POST", body });

/** POST /golkhane/cycles/{id}/labor: a crew's days on the cycle at a daily wage. */
export const recordLabor = (cycleId: string, body: { personId: string; workers: number; days: number; dailyWage: string; task: string }) =>
  apiRequest<unknown>(`/golkhane/cycles/${cycleId}/labor`, { method: "POST", body });

/** POST /golkhane/cycles: a growing cycle started in a house. */
export const startCycle = (body: { houseId: string; crop: string; plants: number; expectedKg: number | null; variety?: string }) =>
  apiRequest<unknown>("/golkhane/cycles", { method: "POST", body });

/** POST /golkhane/houses: a new house with its area. */
export const createHouse = (body: { name: string; areaM2: number | null }) => apiRequest<unknown>("/golkhane/houses", { method: "POST", body });

/** POST /golkhane/sales: the produce sold to a trader by grade, settled with the invoice. */
export const produceSaleRequest = (body: { personId: string | undefined; lines: unknown[] }): MoneyRequest => ({ path: "/golkhane/sales", body });

/** `produceSaleRequest` settled, its payment lines under `payments`; `[GH_HOUSES_KEY]` and the dashboard go stale after it. */
export const produceSaleSettlement = (body: { personId: string | undefined; lines: unknown[] }): SettlementWrite => ({ ...produceSaleRequest(body), member: "payments", invalidate: [GH_HOUSES_KEY] });

import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import type { Flock, FlockDaily, PoultryHall } from "./model";
import { DAILY_KEY, FLOCKS_KEY, HALLS_KEY, dailyKey } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** A measure as the service writes it: a number or decimal text. */
const measureValue = z.union([z.number(), quantityText]);

/** A measure of a day's record: empty (or left out) when it was not recorded. */
const recorded = z.union([measureValue, z.literal("")]).nullish();

const kpiSchema = wireRecord<Flock["kpi"]>({
  ageDays: z.number(),
  alive: z.number(),
  mortalityPct: z.number(),
  feedKg: z.number(),
  lastAvgWeightKg: z.union([measureValue, z.literal("")]).nullable(),
  fcr: z.number().nullable(),
  epef: z.number().nullable(),
});

const standardSchema = wireRecord<Flock["standard"]>({
  weightG: z.number(),
  weightPct: z.number().nullable(),
  feedPerBirdActualG: z.number(),
  feedPerBirdG: z.number(),
});

type Vaccine = Flock["vaccines"][number];

/** A vaccine step; a status the page has no badge for is shown as it came. */
const vaccineSchema = wireRecord<Vaccine>({
  step: wireRecord<Vaccine["step"]>({ code: z.string(), day: z.number(), name: z.string(), route: z.string() }),
  status: z.string(),
});

const flockSchema = wireRecord<Flock>({
  id: entityId,
  hall: z.string(),
  breed: z.string(),
  hatchery: z.string(),
  status: z.string(),
  startDate: z.string(),
  chicks: z.number(),
  kpi: kpiSchema,
  standard: standardSchema,
  vaccines: wireList(vaccineSchema),
  cost: rialText,
  revenue: rialText,
  profit: rialText,
  perHead: rialTextOrEmpty,
  soldHeads: z.number(),
});

const hallSchema = wireRecord<PoultryHall>({ id: entityId, name: z.string(), capacity: z.number() });

const dailySchema = wireRecord<FlockDaily>({
  id: entityId,
  day: z.string(),
  feedKg: recorded,
  dead: recorded,
  waterL: recorded,
  tempMin: recorded,
  tempMax: recorded,
  avgWeightKg: recorded,
});

export const flocksQuery = () => queryOptions({ queryKey: FLOCKS_KEY, queryFn: () => apiRead(wireList(flockSchema), "/morghdari/flocks") });

export const hallsQuery = () => queryOptions({ queryKey: HALLS_KEY, queryFn: () => apiRead(wireList(hallSchema), "/morghdari/halls") });

/** Every flock's daily records start with this key. */
export const dailyKeys = { all: [DAILY_KEY] as const };

/** One flock's daily records (a measure not recorded is drawn as blank). */
export const flockDailyQuery = (flockId: string) =>
  queryOptions({
    queryKey: dailyKey(flockId),
    queryFn: () => apiRead(wireList(dailySchema), `/morghdari/flocks/${encodeURIComponent(flockId)}/daily`),
  });

export const WRITES = [FLOCKS_KEY, HALLS_KEY, dailyKeys.all];

/** Marks the flocks, halls and daily reports stale after a write. */
export const flocksWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

const flockPath = (flockId: string, op: string) => `/morghdari/flocks/${encodeURIComponent(flockId)}/${op}`;

/** A placement: the hall and the chicks, with their breed, hatchery and start when typed. */
export type PlacementBody = { hallId: string | null; chicks: number; breed?: string; hatchery?: string; startDate?: string };

/** POST /morghdari/flocks: chicks placed in a hall, a new flock. */
export async function placeFlock(qc: QueryClient, body: PlacementBody) {
  await apiRequest("/morghdari/flocks", { method: "POST", body });
  await flocksWritten(qc);
}

/** POST /morghdari/halls: a hall with its capacity in heads. */
export async function createHall(qc: QueryClient, body: { name: string; capacity: number }) {
  await apiRequest("/morghdari/halls", { method: "POST", body });
  await flocksWritten(qc);
}

/** A day's report of a flock: feed, deaths, water, temperatures and average weight. */
export type FlockDailyBody = {
  day: string | null;
  feedItemId: string | null;
  feedKg: number;
  dead: number;
  waterL: number | null;
  tempMin: number | null;
  tempMax: number | null;
  avgWeightKg: number | null;
};

/** POST /morghdari/flocks/{id}/daily: the flock's daily report (feed taken out of stock). */
export async function recordFlockDaily(qc: QueryClient, flockId: string, body: FlockDailyBody) {
  await apiRequest(flockPath(flockId, "daily"), { method: "POST", body });
  await flocksWritten(qc);
}

/** POST /morghdari/flocks/{id}/sell: birds sold by weight (`final` empties the hall), settled with the invoice. */
export const flockSaleRequest = (
  flockId: string,
  body: { personId: string | undefined; heads: number; kg: number; pricePerKg: string | undefined; final: boolean },
): MoneyRequest => ({ path: flockPath(flockId, "sell"), body });

/** POST /morghdari/flocks/{id}/vaccines: a vaccine of the programme given. */
export const recordVaccine = (flockId: string, code: string) => apiRequest(flockPath(flockId, "vaccines"), { method: "POST", body: { code } });

/** `flockSaleRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const flockSaleSettlement = (flockId: string,
  body: { personId: string | undefined; heads: number; kg: number; pricePerKg: string | undefined; final: boolean }): SettlementWrite => ({ ...flockSaleRequest(flockId, body), member: "payments", invalidate: WRITES });

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import type { Flock, FlockDaily, PoultryHall } from "./model";
import { DAILY_KEY, FLOCKS_KEY, HALLS_KEY, dailyKey } from "./model";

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

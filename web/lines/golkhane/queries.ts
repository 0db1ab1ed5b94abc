import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import { GH_HOUSES_KEY } from "./model";
import type { ClimateReading, GreenhouseHouse, GrowCycle, HouseBoard } from "./model";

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

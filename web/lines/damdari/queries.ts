import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { HERD_KEY, MILK_KEY } from "./model";
import type { DairyAnimal, MilkDay } from "./model";

const dairyAnimalSchema = wireRecord<DairyAnimal>({
  id: z.union([z.string(), z.number()]),
  tag: z.string(),
  name: z.string(),
  breed: z.string(),
  sex: z.enum(["female", "male"]),
  birthDate: z.string(),
  group: z.enum(["calf", "heifer", "milking", "dry", "bull"]),
  groupLabel: z.string(),
  dim: z.number().nullable(),
  expectedCalving: z.string().nullable(),
  milkToday: z.number().nullable().optional(),
  alerts: z.array(z.string()),
});

/** GET /damdari/herd. */
export const herdQuery = () => queryOptions({ queryKey: HERD_KEY, queryFn: () => apiRead(wireList(dairyAnimalSchema), "/damdari/herd") });

const milkDaySchema = wireRecord<MilkDay>({
  total: z.number(),
  withheld: z.number(),
  sellable: z.number(),
  sold: z.number(),
  remaining: z.number(),
  rows: wireList(wireRecord({ animalId: z.union([entityId, z.number()]), shift: z.string(), liters: z.number() })),
});

/** GET /damdari/milk of one day (its noon instant): the figures and every round's litres. */
export const milkDayQuery = (dayTs: string | null) =>
  queryOptions({ queryKey: [MILK_KEY, dayTs], queryFn: () => apiRead(milkDaySchema, "/damdari/milk", { query: { day: dayTs! } }) });

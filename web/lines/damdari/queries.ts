import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { HERD_KEY, HERD_WRITE_KEYS, MILK_KEY, SALE_WRITE_KEYS } from "./model";
import type { DairyAnimal, HerdGroup, MilkDay } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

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

/**
 * An event of an animal: its kind and instant, with what the kind records
 * (the sire of an insemination, a pregnancy check's result, the calf, a
 * treatment's diagnosis and drug with its withdrawal days, why the animal
 * left the herd).
 */
export type AnimalEventBody = Record<string, unknown>;

/** POST /damdari/animals/{id}/events: the event is recorded on the animal. */
export async function recordAnimalEvent(qc: QueryClient, animalId: DairyAnimal["id"], body: AnimalEventBody): Promise<void> {
  await apiRequest(`/damdari/animals/${animalId}/events`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
}

/** An animal joining the herd: its tag, sex, birth date and dam, and its name and breed when written. */
export interface NewAnimalBody {
  tag: string;
  sex: string;
  birthDate: string | null;
  damId: string | null;
  name?: string;
  breed?: string;
}

/** POST /damdari/animals: an animal joins the herd. */
export async function addAnimal(qc: QueryClient, body: NewAnimalBody): Promise<void> {
  await apiRequest("/damdari/animals", { method: "POST", body });
  await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
}

/** POST /damdari/feed: kilos of a feed item given to a group of the herd, now. */
export async function recordFeed(qc: QueryClient, body: { group: HerdGroup; itemId: string; kg: string; at: string }): Promise<void> {
  await apiRequest("/damdari/feed", { method: "POST", body });
  await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
}

/** A milking round: the day, the shift, and the litres of each animal milked. */
export interface MilkRoundBody {
  day: string;
  shift: string;
  entries: { animalId: DairyAnimal["id"]; liters: number }[];
}

/** POST /damdari/milk: the round's litres are recorded. */
export async function recordMilkRound(qc: QueryClient, body: MilkRoundBody): Promise<void> {
  await apiRequest("/damdari/milk", { method: "POST", body });
  await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
}

/** A sale of the day's milk, settled: the payment lines under `payments`; the day goes stale after it. */
export const milkSaleSettlement = (body: Record<string, unknown>): SettlementWrite => ({ path: "/damdari/milk/sales", body, member: "payments", invalidate: SALE_WRITE_KEYS });

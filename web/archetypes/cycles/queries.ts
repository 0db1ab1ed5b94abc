import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { CYCLES_KEY, cycleKey, type Cycle, type CycleEvent, type CycleRow } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const optionalText = z.string().nullable().optional();
const figure = z.number().nullable().optional();

const kpiSchema = z
  .object({
    ageDays: figure,
    alive: figure,
    dead: figure,
    mortalityPct: figure,
    feedKg: figure,
    fcr: figure,
    epef: figure,
    yieldPerUnit: figure,
    harvestedKg: figure,
  })
  .passthrough();

const rowSchema = wireRecord<CycleRow>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  kind: z.string(),
  species: optionalText,
  unit: optionalText,
  startQty: optionalText,
  kpi: kpiSchema.nullable().optional(),
  inputCost: optionalText,
  status: z.string(),
});

const eventSchema = wireRecord<CycleEvent>({
  id: entityId,
  at: z.string(),
  kind: z.string(),
  item: optionalText,
  note: optionalText,
  qty: optionalText,
  heads: optionalText,
  amount: optionalText,
});

/** One cycle: its title, kind and figures make the card; the figures may each be missing. */
const cycleSchema = wireRecord<Cycle>({
  title: z.string(),
  kind: z.string(),
  status: z.string(),
  startQty: optionalText,
  unit: z.string(),
  kpi: kpiSchema,
  inputCost: optionalText,
  wip: optionalText,
  unitCost: optionalText,
  events: z.array(eventSchema),
});

export const cycleKeys = { all: [CYCLES_KEY] as const, one: cycleKey };

/** GET /x/cycles of one status: key [CYCLES_KEY, status]; "all" sends none. */
export function cyclesQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(CYCLES_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(rowSchema), "/x/cycles", { query }) });
}

/** GET /x/cycles/{id}: one cycle with its figures and events. */
export const cycleQuery = (id: EntityId) =>
  queryOptions({ queryKey: cycleKeys.one(id), queryFn: () => apiRead(cycleSchema, `/x/cycles/${encodeURIComponent(String(id))}`) });

/** The path of a cycle's own calls. */
const cyclePath = (id: EntityId) => `/x/cycles/${encodeURIComponent(String(id))}`;

/** What a cycle's write makes stale: the cycle and the list of cycles. */
export const cycleWriteKeys = (id: EntityId) => [cycleKeys.one(id), cycleKeys.all];
const cycleWritten = (qc: QueryClient, id: EntityId) => invalidateAfterWrite(qc, ...cycleWriteKeys(id));

/** Body of a new cycle: quantities as decimal text, dates as ISO dates. */
export interface NewCycleBody {
  kind: string;
  title: string;
  species: string;
  unit: string;
  startQty: string;
  startDate: string;
  expectedEnd: string | null;
}

/** POST /x/cycles: a cycle started; the answer carries its id. */
export async function startCycle(qc: QueryClient, body: NewCycleBody): Promise<{ id: EntityId }> {
  const answer = await apiRequest<{ id: EntityId }>("/x/cycles", { method: "POST", body });
  await invalidateAfterWrite(qc, cycleKeys.all);
  return answer;
}

/** POST /x/cycles/{id}/consume: feed, medicine or other goods taken from stock into the cycle. */
export async function consumeInCycle(qc: QueryClient, id: EntityId, body: { kind: string; lines: { itemId: EntityId; qty: string }[] }): Promise<void> {
  await apiRequest(`${cyclePath(id)}/consume`, { method: "POST", body });
  await cycleWritten(qc, id);
}

/** The path of a direct cost paid for the cycle (the settlement posts it with its payments). */
export const cycleExpensePath = (id: EntityId) => `${cyclePath(id)}/expense`;

/** Body of a day's record: its kind and note, with the quantity unless it is a note. */
export type CycleRecordBody = { kind: string; note: string; qty?: string };

/** POST /x/cycles/{id}/record: a day's record (losses, a weighing, a note). */
export async function recordInCycle(qc: QueryClient, id: EntityId, body: CycleRecordBody): Promise<void> {
  await apiRequest(`${cyclePath(id)}/record`, { method: "POST", body });
  await cycleWritten(qc, id);
}

/** Body of a harvest: the item and quantity taken into stock, whether it ends the cycle, the heads when counted. */
export type HarvestBody = { itemId: EntityId; qty: string; final: boolean; heads?: string };

/** POST /x/cycles/{id}/harvest: the produce taken into stock at the cycle's cost. */
export async function harvestCycle(qc: QueryClient, id: EntityId, body: HarvestBody): Promise<void> {
  await apiRequest(`${cyclePath(id)}/harvest`, { method: "POST", body });
  await cycleWritten(qc, id);
}

/** POST /x/cycles/{id}/close: the cycle closed without a harvest, what is left of its cost to loss. */
export async function closeCycle(qc: QueryClient, id: EntityId, body: { reason: string }): Promise<void> {
  await apiRequest(`${cyclePath(id)}/close`, { method: "POST", body });
  await cycleWritten(qc, id);
}

/** An expense of the cycle paid now, settled: the payment lines under `payments`; the cycle goes stale after it. */
export const cycleExpenseSettlement = (id: EntityId, description: string): SettlementWrite => ({ path: cycleExpensePath(id), body: { description }, member: "payments", invalidate: cycleWriteKeys(id) });

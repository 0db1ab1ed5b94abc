import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { CYCLES_KEY, cycleKey, type Cycle, type CycleEvent, type CycleRow } from "./model";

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

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Breakdown, BreakdownCut, ColdBoard, ColdReading, CutTemplate } from "./model";

export const GHASSABI_TEMPLATES_KEY = ["ghassabi-templates"] as const;
export const GHASSABI_BREAKDOWNS_KEY = ["ghassabi-breakdowns"] as const;
export const GHASSABI_COLD_KEY = ["ghassabi-cold"] as const;

const cutTemplateSchema = wireRecord<CutTemplate>({
  id: entityId,
  name: z.string(),
  source: z.string(),
  sourceItemId: entityId,
  cuts: wireList(wireRecord({ itemId: entityId, name: z.string(), sharePct: z.number() })),
});

/** GET /ghassabi/templates: the cutting templates of each source, with each cut's share. */
export const ghassabiTemplatesQuery = () => queryOptions({ queryKey: GHASSABI_TEMPLATES_KEY, queryFn: () => apiRead(wireList(cutTemplateSchema), "/ghassabi/templates") });

const breakdownCutSchema = wireRecord<BreakdownCut>({
  name: z.string(),
  kg: z.number(),
  expectedKg: z.number().nullable(),
  yieldPct: z.number(),
  pricePerKg: rialText,
  cost: rialText,
  costPerKg: rialText,
});

const breakdownSchema = wireRecord<Breakdown>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  createdAt: z.string(),
  source: z.string(),
  note: z.string().nullable().optional(),
  sourceKg: z.number(),
  sourceCost: rialText,
  wasteKg: z.number(),
  lines: wireList(breakdownCutSchema),
});

/** GET /ghassabi/breakdowns: the recorded breakdowns with their cuts, weights and costs. */
export const ghassabiBreakdownsQuery = () => queryOptions({ queryKey: GHASSABI_BREAKDOWNS_KEY, queryFn: () => apiRead(wireList(breakdownSchema), "/ghassabi/breakdowns") });

const coldReadingSchema = wireRecord<ColdReading>({
  id: entityId,
  at: z.string(),
  unit: z.string(),
  temp: z.number(),
  status: z.enum(["low", "high", "ok"]),
  note: z.string().nullable().optional(),
});

const coldUnitSchema = wireRecord<ColdBoard["units"][number]>({
  name: z.string(),
  range: wireRecord({ label: z.string() }),
  last: wireRecord({ temp: z.number(), status: z.enum(["low", "high", "ok"]), at: z.string() }).nullable().optional(),
  alerts7d: z.number(),
});

const coldBoardSchema = wireRecord<ColdBoard>({ units: wireList(coldUnitSchema), readings: wireList(coldReadingSchema) });

/** GET /ghassabi/cold: each cold unit's range and last reading, and the recent readings. */
export const ghassabiColdQuery = () => queryOptions({ queryKey: GHASSABI_COLD_KEY, queryFn: () => apiRead(coldBoardSchema, "/ghassabi/cold") });

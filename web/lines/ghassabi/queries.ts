import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Breakdown, BreakdownCut, BreakdownPreview, ColdBoard, ColdReading, ColdStatus, CutTemplate } from "./model";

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

/** A carcass broken down: the source item and its weight, each cut's weight, the template or a note. */
export type BreakdownBody = {
  templateId: string | null;
  sourceItemId: string;
  sourceKg: number;
  cuts: Array<{ itemId: string; kg: number }>;
  note?: string;
};

/** POST /ghassabi/breakdowns/preview: the cost each cut would carry (nothing is written). */
export const previewBreakdown = (body: BreakdownBody) => apiRequest<BreakdownPreview>("/ghassabi/breakdowns/preview", { method: "POST", body });

/** POST /ghassabi/breakdowns: the breakdown stored, the source taken out of stock and the cuts put in. */
export async function storeBreakdown(qc: QueryClient, body: BreakdownBody) {
  const answer = await apiRequest<{ number: string | number }>("/ghassabi/breakdowns", { method: "POST", body });
  await invalidateAfterWrite(qc, GHASSABI_BREAKDOWNS_KEY);
  return answer;
}

/** POST /ghassabi/templates: a breakdown template, each cut's share of the source in percent. */
export async function createCutTemplate(qc: QueryClient, body: { name: string; sourceItemId: string; cuts: Array<{ itemId: string; sharePct: number }> }) {
  await apiRequest("/ghassabi/templates", { method: "POST", body });
  await invalidateAfterWrite(qc, GHASSABI_TEMPLATES_KEY);
}

/** POST /ghassabi/cold: a cold-room temperature read; the answer says whether it is out of range. */
export const recordColdReading = (body: { unit: string; temp: number; note?: string }) =>
  apiRequest<{ status: ColdStatus }>("/ghassabi/cold", { method: "POST", body });

/** Marks the cold-room board stale after a reading. */
export const coldWritten = (qc: QueryClient) => invalidateAfterWrite(qc, GHASSABI_COLD_KEY);

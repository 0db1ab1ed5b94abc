import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ShoeModel, SizeRun } from "./model";

export const KAFSH_MODELS_KEY = ["kafsh-models"] as const;
export const KAFSH_SETTINGS_KEY = ["kafsh-settings"] as const;

const shoeModelSchema = wireRecord<ShoeModel>({
  itemId: entityId,
  name: z.string(),
  code: z.string(),
  sizes: z.array(z.string()),
  colors: wireList(wireRecord({ color: z.string(), stock: z.record(z.number()), pairs: z.number(), broken: z.array(z.string()) })),
});

/** GET /kafsh/models. */
export const kafshModelsQuery = () => queryOptions({ queryKey: KAFSH_MODELS_KEY, queryFn: () => apiRead(wireList(shoeModelSchema), "/kafsh/models") });

const sizeRunSchema = wireRecord<SizeRun>({ name: z.string() });

const kafshSettingsSchema = wireRecord<{ runs?: SizeRun[] | null }>({ runs: z.array(sizeRunSchema).nullable().optional() });

/** GET /kafsh/settings: the size runs (none yet: an empty list). */
export const kafshSettingsQuery = () =>
  queryOptions({ queryKey: KAFSH_SETTINGS_KEY, queryFn: () => apiRead(kafshSettingsSchema, "/kafsh/settings") });

/** A purchase of a model in colours and size runs: the supplier, the runs' name and count, the price per pair. */
export type ShoePurchaseBody = { personId: string | undefined; itemId: string; colors: string[]; runName: string; series: number; unitPrice: string };

/** POST /kafsh/purchase: the pairs of every colour and size bought on one invoice; the answer numbers it and counts the pairs. */
export const purchaseShoes = (body: ShoePurchaseBody) =>
  apiRequest<{ number?: unknown; pairs?: unknown }>("/kafsh/purchase", { method: "POST", body });

/** Marks the models stale after a purchase. */
export const modelsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, KAFSH_MODELS_KEY, DASHBOARD_KEY);

/** PUT /kafsh/settings: the size runs, each with its pairs per size. */
export async function saveSizeRuns(qc: QueryClient, runs: Array<{ name: string; dist: unknown }>) {
  await apiRequest("/kafsh/settings", { method: "PUT", body: { runs } });
  await invalidateAfterWrite(qc, KAFSH_SETTINGS_KEY);
}

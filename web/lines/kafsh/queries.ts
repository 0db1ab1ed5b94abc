import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { ATTARI_BLENDS_KEY, type Blend, type BlendPart, type RecipePart } from "./model";

const blendPartSchema = wireRecord<BlendPart>({ itemId: entityId, name: z.string(), pct: z.number(), stockKg: z.number() });

const blendSchema = wireRecord<Blend>({
  id: entityId,
  name: z.string(),
  parts: wireList(blendPartSchema),
  estCostPerKg: rialText,
  price: rialText,
  usage: z.string(),
});

/** GET /attari/blends. */
export const attariBlendsQuery = () => queryOptions({ queryKey: ATTARI_BLENDS_KEY, queryFn: () => apiRead(wireList(blendSchema), "/attari/blends") });

/** A blend's recipe: its name, the item it makes, what it is for, and each part's share in percent. */
export interface BlendBody {
  name: string;
  outputItemId: string;
  usage: string;
  parts: RecipePart[];
}

/** POST /attari/blends: a new blend recipe. */
export async function createBlend(qc: QueryClient, body: BlendBody): Promise<void> {
  await apiRequest("/attari/blends", { method: "POST", body });
  await invalidateAfterWrite(qc, ATTARI_BLENDS_KEY);
}

/** POST /attari/blends/make: kilos of a blend are made from its parts. */
export async function makeBlend(qc: QueryClient, body: { blendId: Blend["id"]; kg: number }): Promise<void> {
  await apiRequest("/attari/blends/make", { method: "POST", body });
  await invalidateAfterWrite(qc, ATTARI_BLENDS_KEY);
}

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { REMNANTS_KEY, ROLLS_KEY, rollsKey } from "./model";
import type { CutResult, Remnant, Roll, RollList } from "./model";

const rollSchema = wireRecord<Roll>({
  id: entityId,
  code: z.string(),
  initialCm: z.number(),
  remainingCm: z.number(),
  // Left out means "no width", drawn "—" like null.
  widthCm: z
    .union([z.number(), z.literal("")])
    .nullish()
    .transform((v) => v ?? null),
  status: z.string(),
});

/** An item's rolls: the stock and the open rolls' total are drawn side by side. */
const rollListSchema = wireRecord<RollList>({ stockM: quantityValue, rollsM: quantityValue, rolls: z.array(rollSchema) });

const remnantSchema = wireRecord<Remnant>({
  id: entityId,
  item: z.object({ name: z.string() }).passthrough(),
  code: z.string(),
  remainingCm: z.number(),
});

export const dimensionalKeys = { rolls: ROLLS_KEY, rollsOf: rollsKey, remnants: REMNANTS_KEY };

/** GET /x/dimensional/rolls of an item. */
export const rollsQuery = (itemId: string) =>
  queryOptions({
    queryKey: dimensionalKeys.rollsOf(itemId),
    queryFn: () => apiRead(rollListSchema, "/x/dimensional/rolls", { query: { itemId } }),
  });

/** GET /x/dimensional/remnants: the remnants of every item, to sell or write off. */
export const remnantsQuery = () =>
  queryOptions({ queryKey: dimensionalKeys.remnants, queryFn: () => apiRead(wireList(remnantSchema), "/x/dimensional/remnants") });

/** After a roll's write: every item's rolls and the remnants, and the dashboard. */
const rollsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ROLLS_KEY, REMNANTS_KEY);

/** Body of a cut: the item, the length in centimetres, the roll when one is chosen (else the service picks). */
export type CutBody = { itemId: string; lengthCm: number; rollId?: string };

/** POST /x/dimensional/cut: a length cut from a roll; the answer names the roll and what is left of it. */
export async function cutRoll(qc: QueryClient, body: CutBody): Promise<CutResult> {
  const answer = await apiRequest<CutResult>("/x/dimensional/cut", { method: "POST", body });
  await rollsWritten(qc);
  return answer;
}

/** Body of a new roll: the item and its length in centimetres; its code and width only when given. */
export type NewRollBody = { itemId: string; lengthCm: number; code?: string; widthCm?: number };

/** POST /x/dimensional/rolls: a roll taken into stock. */
export async function receiveRoll(qc: QueryClient, body: NewRollBody): Promise<void> {
  await apiRequest("/x/dimensional/rolls", { method: "POST", body });
  await rollsWritten(qc);
}

/** POST /x/dimensional/rolls/{id}/write-off: what is left of a roll moved to waste. */
export async function writeOffRoll(qc: QueryClient, id: string, body: { reason: string }): Promise<void> {
  await apiRequest(`/x/dimensional/rolls/${encodeURIComponent(id)}/write-off`, { method: "POST", body });
  await rollsWritten(qc);
}

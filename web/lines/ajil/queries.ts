import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AJIL_REPACKS_KEY, type Repack, type RepackLine, type RepackPreview, type RepackRequest } from "./model";

const repackLineSchema = wireRecord<RepackLine>({ itemId: entityId, name: z.string(), count: z.number(), unitCost: rialText });

const repackSchema = wireRecord<Repack>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  createdAt: z.string(),
  kind: z.enum(["pack", "roast"]),
  source: z.string(),
  sourceKg: z.number(),
  lines: wireList(repackLineSchema),
  lossKg: z.number(),
  lossPct: z.number(),
  cost: rialText,
});

/** GET /ajil/repacks. */
export const ajilRepacksQuery = () => queryOptions({ queryKey: AJIL_REPACKS_KEY, queryFn: () => apiRead(wireList(repackSchema), "/ajil/repacks") });

/** POST /ajil/repacks/preview: what a repack would take and make, with its costs; nothing is stored. */
export const previewRepack = (body: RepackRequest) => apiRequest<RepackPreview>("/ajil/repacks/preview", { method: "POST", body });

/** POST /ajil/repacks: the repack is stored; the answer carries its number. */
export async function storeRepack(qc: QueryClient, body: RepackRequest): Promise<{ number: number | string }> {
  const answer = await apiRequest<{ number: number | string }>("/ajil/repacks", { method: "POST", body });
  await invalidateAfterWrite(qc, AJIL_REPACKS_KEY);
  return answer;
}

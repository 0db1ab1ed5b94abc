import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AJIL_REPACKS_KEY, type Repack, type RepackLine } from "./model";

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

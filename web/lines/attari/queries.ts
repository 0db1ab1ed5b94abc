import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { ATTARI_BLENDS_KEY, type Blend, type BlendPart } from "./model";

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

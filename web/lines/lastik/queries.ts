import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { TyreDot, TyreRow } from "./TiresPage";

/** The tyres of one size search. */
export const tiresKey = (text: string) => ["lastik-tires", text] as const;

const tyreDotSchema = wireRecord<TyreDot>({
  dot: z.string(),
  qty: z.number(),
  state: z.enum(["ok", "fresh", "old", "unknown"]),
  months: z.number().nullable(),
});

const tyreRowSchema = wireRecord<TyreRow>({
  id: entityId,
  name: z.string(),
  brand: z.string(),
  size: z.string(),
  price: rialText,
  dots: wireList(tyreDotSchema),
});

export const tiresQuery = (size: string) =>
  queryOptions({
    queryKey: tiresKey(size),
    queryFn: () => apiRead(wireList(tyreRowSchema), "/lastik/tires", { query: size ? { size } : {} }),
  });

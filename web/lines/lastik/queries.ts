import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export type DotState = "fresh" | "ok" | "old" | "unknown";

export interface TyreDot {
  dot: string;
  qty: number;
  state: DotState;
  months: number | null;
}

export interface TyreRow {
  id: EntityId;
  name: string;
  brand: string;
  size: string;
  /** Decimal text of whole rials. */
  price: string;
  dots: TyreDot[];
}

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

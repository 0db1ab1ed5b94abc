import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { TileLot, TileStock } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const kashiLotKeys = { all: ["kashi-lots"] as const };

const tileLotSchema = wireRecord<TileLot>({ lot: z.string(), m2: quantityValue, cartons: z.number().nullable() });

const tileStockSchema = wireRecord<TileStock>({
  itemId: entityId,
  name: z.string(),
  grade: z.string(),
  totalM2: quantityText,
  size: z.string(),
  cartonM2: z.number().nullable(),
  pricePerM2: rialText,
  lots: wireList(tileLotSchema),
});

/** The stock of tiles by lot. */
export const kashiLotsQuery = () => queryOptions({ queryKey: kashiLotKeys.all, queryFn: () => apiRead(wireList(tileStockSchema), "/kashi/lots") });

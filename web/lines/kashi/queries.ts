import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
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

/** A tile: its name, size in centimetres, pieces per carton, grade and price per square metre. */
export type TileBody = { name: string; widthCm: number; heightCm: number; piecesPerCarton: number; grade: string; pricePerM2: string };

/** POST /kashi/tiles: a tile made with its carton and piece units. */
export const createTile = (body: TileBody) => apiRequest("/kashi/tiles", { method: "POST", body });

/** POST /kashi/breakage: square metres of a lot written off as broken, with the reason. */
export const recordBreakage = (body: { itemId: string; lot: string; qtyM2: string; reason: string }) =>
  apiRequest("/kashi/breakage", { method: "POST", body });

/** Marks the lots stale after a write on them. */
export const lotsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, kashiLotKeys.all);

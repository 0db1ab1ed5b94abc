import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { KARDEX_KEY, STOCK_BALANCES_KEY } from "../keys";
import type { Kardex } from "./KardexPage";
import type { StockBalance } from "./model";

const balanceListSchema = wireList(wireRecord<StockBalance>({ itemId: z.string(), warehouseId: z.string(), qty: quantityValue }));
/** A movement; its value members come only to a user who may see costs. */
const kardexRowSchema = wireRecord<Kardex["rows"][number]>({
  id: entityId,
  dateLabel: z.string(),
  kind: z.string(),
  source: z.string().nullable(),
  sourceId: entityId.nullable(),
  warehouseId: entityId,
  qty: quantityText,
  balanceQty: quantityText,
  value: rialText.optional(),
  balanceValue: rialText.optional(),
});

const kardexSchema = wireRecord<Kardex>({
  opening: z.object({ qty: quantityValue }).passthrough(),
  rows: wireList(kardexRowSchema),
  closing: z.object({ qty: quantityValue }).passthrough(),
});

/** The kardex's filters as the service takes them. */
export interface KardexFilters {
  itemId: string | undefined;
  warehouseId: string;
  from: string;
  to: string;
}

/** The keys of the stock pages; every stock write marks `[STOCK_BALANCES_KEY]` and `[KARDEX_KEY]` stale. */
export const stockKeys = {
  balances: [STOCK_BALANCES_KEY] as const,
  kardex: [KARDEX_KEY] as const,
};

/** What each item holds, in one warehouse or all (""); nothing held is left out. */
export const stockBalancesQuery = (warehouseId: string) =>
  queryOptions({
    queryKey: [STOCK_BALANCES_KEY, warehouseId],
    queryFn: () => apiRead(balanceListSchema, "/inventory/balances", { query: { warehouseId, onlyNonZero: true } }),
  });

/** An item's movements over a period. */
export const kardexQuery = (filters: KardexFilters) =>
  queryOptions({ queryKey: [KARDEX_KEY, filters], queryFn: () => apiRead(kardexSchema, "/inventory/kardex", { query: { ...filters } }) });

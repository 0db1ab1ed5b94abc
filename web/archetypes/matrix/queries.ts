import { queryOptions, useQuery } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import { matrixKey, matrixPath, type MatrixSetup } from "./model";

/**
 * An item's matrix. Each part is checked for its shape only and kept member
 * for member in the order it came: the page sends the price rules (and what
 * it does not edit in them) back as they were.
 */
const entry = z.record(z.unknown());
const matrixSchema = wireRecord<MatrixSetup>({
  parent: entry,
  dims: z.array(entry),
  priceRules: z.array(entry),
  variants: z.array(entry),
});

export const matrixKeys = { one: matrixKey };

/** GET /x/matrix/{itemId}. */
export const matrixQuery = (itemId: string) =>
  queryOptions({ queryKey: matrixKeys.one(itemId), queryFn: () => apiRead(matrixSchema, matrixPath(itemId)) });

/** An item's dimensions, price rules and variants with their stock; nothing is asked without an item. */
export function useMatrix(itemId: string | null) {
  return useQuery({ ...matrixQuery(itemId ?? ""), enabled: !!itemId });
}

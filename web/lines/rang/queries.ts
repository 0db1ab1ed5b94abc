import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import type { TintFormula } from "./model";

const formulaSchema = wireRecord<TintFormula>({
  id: entityId,
  code: z.string(),
  name: z.string(),
  personId: entityId.nullable(),
  customer: z.string(),
  base: z.string(),
  liters: quantityValue,
  uses: z.number(),
  colorants: wireList(wireRecord<TintFormula["colorants"][number]>({ itemId: entityId, name: z.string(), ml: quantityValue })),
});

export const RANG_FORMULAS_KEY = "rang-formulas";
/** Every formula search starts with this key. */
export const formulaKeys = { all: [RANG_FORMULAS_KEY] as const };

/** The formulas matching a search (all of them for an empty search, sent without the member). */
export const formulasQuery = (searched: string) =>
  queryOptions({
    queryKey: [RANG_FORMULAS_KEY, searched],
    queryFn: () => apiRead(wireList(formulaSchema), "/rang/formulas", { query: searched ? { search: searched } : {} }),
  });

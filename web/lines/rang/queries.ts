import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { TintFormula } from "./model";

export const RANG_FORMULAS_KEY = "rang-formulas";
/** Every formula search starts with this key. */
export const formulaKeys = { all: [RANG_FORMULAS_KEY] as const };

/** The formulas matching a search (all of them for an empty search, sent without the member). */
export const formulasQuery = (searched: string) =>
  queryOptions({
    queryKey: [RANG_FORMULAS_KEY, searched],
    queryFn: () => apiRead(wireList(wireRecord<TintFormula>({ id: entityId })), "/rang/formulas", { query: searched ? { search: searched } : {} }),
  });

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import type { MixDocument, TintFormula } from "./model";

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

/** A mix of a formula: the base paint, how many cans, and who buys it. */
export interface MixBody {
  formulaId: string;
  baseItemId: string;
  cans: number;
  personId: string | null;
}

/** POST /rang/mix with mode "quote": the mix's price, nothing recorded. */
export const quoteMix = (body: MixBody) => apiRequest<MixDocument>("/rang/mix", { method: "POST", body: { ...body, mode: "quote" } });

/** POST /rang/mix, settled: the mix is sold and its invoice issued; the formulas go stale after it. */
export const mixSaleRequest = (body: MixBody): MoneyRequest => ({ path: "/rang/mix", body: { ...body } });

/** A new tint formula: the base, the litres it makes and each colorant's millilitres. */
export interface NewFormulaBody {
  code: string;
  name: string;
  personId: string | null;
  baseItemId: string;
  liters: number;
  colorants: Array<{ itemId: string; ml: unknown }>;
}

/** POST /rang/formulas. */
export async function createFormula(qc: QueryClient, body: NewFormulaBody): Promise<void> {
  await apiRequest("/rang/formulas", { method: "POST", body });
  await invalidateAfterWrite(qc, formulaKeys.all);
}

/** `mixSaleRequest` settled, its payment lines under `payments`; `[formulaKeys.all]` and the dashboard go stale after it. */
export const mixSaleSettlement = (body: MixBody): SettlementWrite => ({ ...mixSaleRequest(body), member: "payments", invalidate: [formulaKeys.all] });

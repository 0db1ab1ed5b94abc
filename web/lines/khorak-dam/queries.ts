import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Analysis, FeedFormula, FormulaLine, FormulaPreview, NutrientProfile, WeighTicket } from "./model";
import { FORMULAS_KEY, PROFILES_KEY, WEIGH_KEY } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

const analysisFields = { proteinX10: z.number(), energy: z.number(), fiberX10: z.number() };

const weighTicketSchema = wireRecord<WeighTicket>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  createdAt: z.string(),
  plate: z.string(),
  customer: z.string(),
  item: z.string(),
  grossKg: quantityValue,
  tareKg: quantityValue,
  bags: z.number(),
  netKg: quantityValue,
  pricePerTon: rialText,
  amount: rialText,
});

const formulaLineSchema = wireRecord<FormulaLine>({ itemId: entityId, name: z.string(), pctX100: z.number() });

const formulaSchema = wireRecord<FeedFormula>({
  id: entityId,
  name: z.string(),
  outputItemId: entityId,
  output: z.string(),
  targetProteinX10: z.number().nullable(),
  targetEnergy: z.number().nullable(),
  analysis: wireRecord<Analysis>(analysisFields),
  costPerTon: rialText,
  salePerTon: rialText,
  lines: wireList(formulaLineSchema),
  warnings: z.array(z.string()),
});

const profileSchema = wireRecord<NutrientProfile>({
  id: entityId,
  itemId: entityId,
  name: z.string(),
  ...analysisFields,
  pricePerKg: rialText,
});

/** The weighbridge tickets: weights, price per ton and amount. */
export const weighQuery = () => queryOptions({ queryKey: WEIGH_KEY, queryFn: () => apiRead(wireList(weighTicketSchema), "/khorak-dam/weigh") });

/** The feed formulas with their analysis, cost and the service's warnings. */
export const formulasQuery = () =>
  queryOptions({ queryKey: FORMULAS_KEY, queryFn: () => apiRead(wireList(formulaSchema), "/khorak-dam/formulas") });

/** The raw materials' nutrient profiles and cost per kilogram. */
export const profilesQuery = () =>
  queryOptions({ queryKey: PROFILES_KEY, queryFn: () => apiRead(wireList(profileSchema), "/khorak-dam/profiles") });

/** What a write on the formulas changes: the formulas and the nutrient profiles. */
export const FORMULA_WRITES = [FORMULAS_KEY, PROFILES_KEY];

/** A feed formula: its name, the product it makes, the nutrient targets and each ingredient's share. */
export type FormulaBody = Record<string, unknown> & { name: string; outputItemId: string; lines: unknown[] };

/** PUT /khorak-dam/formulas/{id} for a formula that exists, else POST /khorak-dam/formulas. */
export async function saveFormula(qc: QueryClient, formulaId: string | null, body: FormulaBody) {
  if (formulaId) await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formulaId)}`, { method: "PUT", body });
  else await apiRequest("/khorak-dam/formulas", { method: "POST", body });
  await invalidateAfterWrite(qc, ...FORMULA_WRITES);
}

/** POST /khorak-dam/formulas/preview: what the mix comes to against its targets (nothing is written). */
export const previewFormula = (body: { lines: unknown[] }) => apiRequest<FormulaPreview>("/khorak-dam/formulas/preview", { method: "POST", body });

/** POST /khorak-dam/formulas/{id}/produce: kilograms of the formula made, its ingredients taken out of stock. */
export async function produceFormula(qc: QueryClient, formulaId: string, kg: number) {
  await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formulaId)}/produce`, { method: "POST", body: { kg } });
  await invalidateAfterWrite(qc, ...FORMULA_WRITES);
}

/** PUT /khorak-dam/profiles: an ingredient's protein, energy and fibre. */
export async function saveNutrientProfile(qc: QueryClient, body: { itemId: string | null; proteinX10: number | null; energy: number | null; fiberX10: number }) {
  await apiRequest("/khorak-dam/profiles", { method: "PUT", body });
  await invalidateAfterWrite(qc, ...FORMULA_WRITES);
}

/** POST /khorak-dam/weigh: a weighbridge sale of an item by the net weight, settled with its invoice. */
export const weighSaleRequest = (body: Record<string, unknown>): MoneyRequest => ({ path: "/khorak-dam/weigh", body });

/** `weighSaleRequest` settled, its payment lines under `payments`; `[WEIGH_KEY]` and the dashboard go stale after it. */
export const weighSaleSettlement = (body: Record<string, unknown>): SettlementWrite => ({ ...weighSaleRequest(body), member: "payments", invalidate: [WEIGH_KEY] });

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Analysis, FeedFormula, FormulaLine, NutrientProfile, WeighTicket } from "./model";
import { FORMULAS_KEY, PROFILES_KEY, WEIGH_KEY } from "./model";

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

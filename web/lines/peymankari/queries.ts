import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ContractMargin } from "./MarginPage";

const contractMarginSchema = wireRecord<ContractMargin>({
  id: entityId,
  title: z.string(),
  employer: z.string(),
  number: z.union([z.number(), z.string()]),
  amount: rialText,
  progressPct: z.number(),
  revenue: rialText,
  cost: rialText,
  profit: rialText,
  marginPct: z.number(),
  forecastProfit: rialText.nullish(),
  atRisk: z.boolean(),
  retentionHeld: rialText,
  insuranceWithheld: rialText,
  advanceOpen: rialText,
});

export const PEYMANKARI_MARGIN_KEY = ["peymankari-margin"] as const;

/** Each contract's approved work against its cost, its profit, forecast and the amounts held back. */
export const peymankariMarginQuery = () =>
  queryOptions({ queryKey: PEYMANKARI_MARGIN_KEY, queryFn: () => apiRead(wireList(contractMarginSchema), "/peymankari/margin") });

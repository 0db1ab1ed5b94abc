import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CONTRACTS_KEY, DAY_KEY } from "./model";
import type { CateringContract, CateringDay } from "./model";

const cateringContractSchema = wireRecord<CateringContract>({
  id: entityId,
  title: z.string(),
  customer: z.string(),
  mealPrice: rialText,
  minMeals: z.number(),
  monthMeals: z.number(),
  menu: z.array(z.string()),
  lastBill: wireRecord({ year: z.number(), month: z.number() }).nullable(),
});

/** GET /catering/contracts. */
export const contractsQuery = () => queryOptions({ queryKey: CONTRACTS_KEY, queryFn: () => apiRead(wireList(cateringContractSchema), "/catering/contracts") });

const daySchema = wireRecord<CateringDay>({
  date: isoDateText,
  rows: wireList(wireRecord({ contractId: entityId, meals: z.number().nullable() })),
  kitchen: wireList(wireRecord({ dish: z.string(), meals: z.number() })),
});

/** GET /catering/day: one day's meals per contract and the kitchen's plan. */
export const cateringDayQuery = (date: string) =>
  queryOptions({ queryKey: [...DAY_KEY, date], queryFn: () => apiRead(daySchema, "/catering/day", { query: { date } }) });

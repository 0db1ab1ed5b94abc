import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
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

/** A catering contract: the customer, its title, the meal's price, the least meals billed, the week's menu, from which day. */
export interface ContractBody {
  personId: string;
  title: string;
  mealPrice: string;
  minMeals: number;
  menu: string[];
  startsOn: string;
}

/** POST /catering/contracts: a contract is signed. */
export async function createContract(qc: QueryClient, body: ContractBody): Promise<void> {
  await apiRequest("/catering/contracts", { method: "POST", body });
  await invalidateAfterWrite(qc, CONTRACTS_KEY);
}

/** POST /catering/contracts/{id}/bill: the month's bill of the contract; the answer carries its invoice number. */
export async function billContract(qc: QueryClient, id: string, month: { year: number; month: number }): Promise<{ number: number | string }> {
  const answer = await apiRequest<{ number: number | string }>(`/catering/contracts/${encodeURIComponent(id)}/bill`, { method: "POST", body: month });
  await invalidateAfterWrite(qc, CONTRACTS_KEY);
  return answer;
}

/** POST /catering/daily: one contract's meals of the day. Sent one contract after another; `mealsWritten` once they are through. */
export const recordMeals = (body: { contractId: string; date: string; meals: number | null }) => apiRequest("/catering/daily", { method: "POST", body });

/** After the day's meals are recorded: the day's list is stale. */
export const mealsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, DAY_KEY);

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, wireList, wireRecord } from "@/framework/value/wire";
import { CONTRACTS_KEY, DAY_KEY } from "./model";
import type { CateringContract, CateringDay } from "./model";

/** GET /catering/contracts, kept as sent; the page reads its members. */
export const contractsQuery = () => queryOptions({ queryKey: CONTRACTS_KEY, queryFn: () => apiRead(wireList(wireRecord<CateringContract>({})), "/catering/contracts") });

const daySchema = wireRecord<CateringDay>({
  date: isoDateText,
  rows: wireList(wireRecord({ contractId: entityId, meals: z.number().nullable() })),
  kitchen: wireList(wireRecord({ dish: z.string(), meals: z.number() })),
});

/** GET /catering/day: one day's meals per contract and the kitchen's plan. */
export const cateringDayQuery = (date: string) =>
  queryOptions({ queryKey: [...DAY_KEY, date], queryFn: () => apiRead(daySchema, "/catering/day", { query: { date } }) });

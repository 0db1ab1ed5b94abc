import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CleaningContract, CleaningVisit, CleaningWorker } from "./model";

export const CLEANING_CONTRACTS_KEY = ["cleaning-contracts"] as const;
const cleaningContractSchema = wireRecord<CleaningContract>({
  id: entityId,
  number: z.string(),
  customer: z.string(),
  site: z.string(),
  weekdays: z.array(z.number()),
  hoursPerVisit: z.number(),
  staffCount: z.number(),
  fee: rialText,
  billing: z.enum(["monthly", "hourly"]),
  bills: wireList(wireRecord({ month: z.number(), year: z.number(), amount: rialText })),
});

export const cleaningContractsQuery = () =>
  queryOptions({ queryKey: CLEANING_CONTRACTS_KEY, queryFn: () => apiRead(wireList(cleaningContractSchema), "/nezafat/contracts") });

export const CLEANING_WORKERS_KEY = ["cleaning-workers"] as const;
const cleaningWorkerSchema = wireRecord<CleaningWorker>({ id: entityId, name: z.string(), hours30: z.number(), owed: rialText });

export const cleaningWorkersQuery = () =>
  queryOptions({ queryKey: CLEANING_WORKERS_KEY, queryFn: () => apiRead(wireList(cleaningWorkerSchema), "/nezafat/workers") });

export const CLEANING_VISITS_KEY = ["cleaning-visits"] as const;
const visitSchema = wireRecord<CleaningVisit>({
  id: entityId,
  // Empty until the visit is done.
  staff: wireList(wireRecord<CleaningVisit["staff"][number]>({ name: z.string(), hours: z.number() })),
});

/** The visits in a window of days, keyed by the window's start. */
export const cleaningVisitsQuery = (range: { from: string; to: string }) =>
  queryOptions({
    queryKey: [...CLEANING_VISITS_KEY, range.from],
    queryFn: () => apiRead(wireList(visitSchema), "/nezafat/visits", { query: range }),
  });

export const WRITE_KEYS = [CLEANING_CONTRACTS_KEY, CLEANING_VISITS_KEY, CLEANING_WORKERS_KEY, DASHBOARD_KEY];

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CleaningBilling, CleaningContract, CleaningVisit, CleaningWorker } from "./model";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";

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

/** A new cleaning contract: the customer, the site, how it bills, on which weekdays, and the crew. */
export interface NewCleaningContract {
  customerId: EntityId;
  site: string;
  billing: CleaningBilling;
  /** Whole rials, as decimal text. */
  fee: string;
  weekdays: number[];
  hoursPerVisit: number;
  staffCount: number;
}

/** POST /nezafat/contracts: answers the new contract's number. */
export async function createCleaningContract(qc: QueryClient, body: NewCleaningContract): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/nezafat/contracts", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

export const contractPath = (id: EntityId) => `/nezafat/contracts/${encodeURIComponent(String(id))}`;
const visitPath = (id: EntityId) => `/nezafat/visits/${encodeURIComponent(String(id))}`;

/**
 * POST /nezafat/contracts/{id}/plan or /bill for a month: "plan" adds the
 * month's visits (answers how many), "bill" issues its invoice (answers the number).
 */
export async function runContractMonth(
  qc: QueryClient,
  id: EntityId,
  what: "plan" | "bill",
  month: { year: number; month: number },
): Promise<{ created?: number; number?: string }> {
  const answer = await apiRequest<{ created?: number; number?: string }>(`${contractPath(id)}/${what}`, { method: "POST", body: month });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** One cleaner of a visit done: hours as a number, the hourly rate in whole rials as text. */
export interface VisitStaff {
  personId: EntityId;
  hours: number | null;
  rate: string;
}

/** POST /nezafat/visits/{id}/done: the visit done, with who worked it. */
export async function recordVisitDone(qc: QueryClient, id: EntityId, body: { staff: VisitStaff[] }): Promise<void> {
  await apiRequest(`${visitPath(id)}/done`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** POST /nezafat/visits/{id}/skip: the visit is cancelled. */
export async function skipVisit(qc: QueryClient, id: EntityId): Promise<void> {
  await apiRequest(`${visitPath(id)}/skip`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** A worker's wages paid out, settled: the lines under `payments`; the contracts, visits and workers go stale after it. */
export const workerPayoutSettlement = (w: CleaningWorker): SettlementWrite => ({
  path: `/nezafat/workers/${encodeURIComponent(String(w.id))}/pay`,
  body: {},
  member: "payments",
  invalidate: WRITE_KEYS,
});

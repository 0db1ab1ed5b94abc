import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { CleaningContract, CleaningWorker } from "./ContractsPage";

export const CLEANING_CONTRACTS_KEY = ["cleaning-contracts"] as const;
export const cleaningContractsQuery = () =>
  queryOptions({ queryKey: CLEANING_CONTRACTS_KEY, queryFn: () => apiRead(wireList(wireRecord<CleaningContract>({})), "/nezafat/contracts") });

export const CLEANING_WORKERS_KEY = ["cleaning-workers"] as const;
export const cleaningWorkersQuery = () =>
  queryOptions({ queryKey: CLEANING_WORKERS_KEY, queryFn: () => apiRead(wireList(wireRecord<CleaningWorker>({})), "/nezafat/workers") });

import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { CONTRACTS_KEY } from "./model";
import type { ContractSummary } from "./model";

/** GET /x/contracts, kept as sent; the page reads its members. */
export const contractsQuery = () => queryOptions({ queryKey: CONTRACTS_KEY, queryFn: () => apiRead(wireList(wireRecord<ContractSummary>({})), "/x/contracts") });

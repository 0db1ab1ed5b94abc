import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import type { DetailType } from "./records";
import { accountListSchema, costCenterListSchema, currencyListSchema, detailListSchema, projectListSchema } from "./schemas";

/** Cache keys of the shared accounting lists; pages that change a list invalidate its key. */
export const ACCOUNTS_KEY = ["accounts"] as const;
export const DETAILS_KEY = ["details"] as const;
export const COST_CENTERS_KEY = ["cost-centers"] as const;
export const PROJECTS_KEY = ["projects"] as const;
export const CURRENCIES_KEY = ["currencies"] as const;

/** The details list is fetched whole and filtered in the page. */
export const DETAILS_TAKE = 1000;

/** The whole chart of accounts, every level, active or not. */
export const accountsQuery = () =>
  queryOptions({ queryKey: ACCOUNTS_KEY, queryFn: () => apiRead(accountListSchema, "/accounting/accounts"), staleTime: 60_000 });

/** Subsidiary-ledger entries, all of them or those of one type (under `DETAILS_KEY`). */
export const detailsQuery = (type?: DetailType | null) =>
  queryOptions({
    queryKey: [...DETAILS_KEY, type ?? "all"],
    queryFn: () => apiRead(detailListSchema, "/accounting/details", { query: { type: type ?? undefined, take: DETAILS_TAKE } }),
    staleTime: 30_000,
  });

export const costCentersQuery = () =>
  queryOptions({ queryKey: COST_CENTERS_KEY, queryFn: () => apiRead(costCenterListSchema, "/accounting/cost-centers"), staleTime: 60_000 });

export const projectsQuery = () =>
  queryOptions({ queryKey: PROJECTS_KEY, queryFn: () => apiRead(projectListSchema, "/accounting/projects"), staleTime: 60_000 });

export const currenciesQuery = () =>
  queryOptions({ queryKey: CURRENCIES_KEY, queryFn: () => apiRead(currencyListSchema, "/finance/currencies"), staleTime: 60_000 });

import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import type { Account, CostCenter, Currency, DetailAccount, DetailType, Project } from "./records";

/** Cache keys of the shared accounting lists; pages that change a list invalidate its key. */
export const ACCOUNTS_KEY = ["accounts"] as const;
export const DETAILS_KEY = ["details"] as const;
export const COST_CENTERS_KEY = ["cost-centers"] as const;
export const PROJECTS_KEY = ["projects"] as const;
export const CURRENCIES_KEY = ["currencies"] as const;

/** The details list is fetched whole and filtered in the page. */
export const DETAILS_TAKE = 1000;

/** The whole chart of accounts, every level, active or not. */
export function useAccounts() {
  return useQuery({
    queryKey: ACCOUNTS_KEY,
    queryFn: () => apiRequest<Account[]>("/accounting/accounts"),
    staleTime: 60_000,
  });
}

/** Subsidiary-ledger entries, all of them or those of one type. */
export function useDetails(type?: DetailType | null) {
  return useQuery({
    queryKey: [...DETAILS_KEY, type ?? "all"],
    queryFn: () =>
      apiRequest<DetailAccount[]>("/accounting/details", { query: { type: type ?? undefined, take: DETAILS_TAKE } }),
    staleTime: 30_000,
  });
}

export function useCostCenters() {
  return useQuery({
    queryKey: COST_CENTERS_KEY,
    queryFn: () => apiRequest<CostCenter[]>("/accounting/cost-centers"),
    staleTime: 60_000,
  });
}

export function useProjects() {
  return useQuery({
    queryKey: PROJECTS_KEY,
    queryFn: () => apiRequest<Project[]>("/accounting/projects"),
    staleTime: 60_000,
  });
}

export function useCurrencies() {
  return useQuery({
    queryKey: CURRENCIES_KEY,
    queryFn: () => apiRequest<Currency[]>("/finance/currencies"),
    staleTime: 60_000,
  });
}

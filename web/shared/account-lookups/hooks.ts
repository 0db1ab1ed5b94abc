import { useQuery } from "@tanstack/react-query";
import type { DetailType } from "./records";
import { accountsQuery, costCentersQuery, currenciesQuery, detailsQuery, projectsQuery } from "./queries";

export { ACCOUNTS_KEY, DETAILS_KEY, COST_CENTERS_KEY, PROJECTS_KEY, CURRENCIES_KEY, DETAILS_TAKE } from "./queries";

/** The whole chart of accounts, every level, active or not. */
export function useAccounts() {
  return useQuery(accountsQuery());
}

/** Subsidiary-ledger entries, all of them or those of one type. */
export function useDetails(type?: DetailType | null) {
  return useQuery(detailsQuery(type));
}

export function useCostCenters() {
  return useQuery(costCentersQuery());
}

export function useProjects() {
  return useQuery(projectsQuery());
}

export function useCurrencies() {
  return useQuery(currenciesQuery());
}

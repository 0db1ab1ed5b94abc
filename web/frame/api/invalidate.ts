import type { QueryClient, QueryKey } from "@tanstack/react-query";

/** The dashboard's widget list; every write that moves a figure marks it stale. */
export const DASHBOARD_KEY = ["dashboard"] as const;

/**
 * After a successful write: mark the given query keys stale (each as a prefix)
 * and always the dashboard, whose widgets sum what was just written.
 */
export function invalidateAfterWrite(queryClient: QueryClient, ...keys: QueryKey[]): Promise<void> {
  const all: QueryKey[] = [...keys];
  if (!all.some((k) => k.length === DASHBOARD_KEY.length && k[0] === DASHBOARD_KEY[0])) all.push(DASHBOARD_KEY);
  return Promise.all(all.map((queryKey) => queryClient.invalidateQueries({ queryKey }))).then(() => undefined);
}

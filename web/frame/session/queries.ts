import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { ApiError, authStore } from "@/frame/api";
import { fetchTenantContext } from "./answers";
import { keptContext } from "./keptContext";

/** Keys of the selected business's context; "tenant" prefixes every tenant answer. */
export const tenantKeys = {
  all: ["tenant"] as const,
  one: (tenantId: string | null) => ["tenant", tenantId] as const,
};

/** How long the context of a business stays fresh. */
export const TENANT_FRESH_MS = 60_000;

/** Whether the stored user and business have a kept context to run on. */
function hasKeptContext(): boolean {
  const userId = authStore.get()?.user?.id;
  const tenantId = authStore.tenant();
  return typeof userId === "string" && tenantId !== null && keptContext(userId, tenantId) !== null;
}

/**
 * When a failed context read is tried again: as `client` tries any read,
 * except while the service is out of reach and a kept context is there to
 * run on. The frame then opens on the kept context at once and asks the
 * service again on its own period, so a start while the service is down is
 * not spent on tries nobody asked for.
 */
export function tenantContextRetry(client: QueryClient): (failureCount: number, error: unknown) => boolean {
  const fallback = client.getDefaultOptions().queries?.retry;
  return (failureCount, error) => {
    if (error instanceof ApiError && error.status === 0 && hasKeptContext()) return false;
    if (typeof fallback === "function") return fallback(failureCount, error as Error);
    if (typeof fallback === "number") return failureCount < fallback;
    return fallback ?? failureCount < 3;
  };
}

/**
 * The selected business's context (the session and the frame share this cache
 * entry). Asked also while the system reports no network: the failure is what
 * opens the kept context. With `client`, tries again as `tenantContextRetry` says.
 */
export const tenantContextQuery = (tenantId: string | null, client?: QueryClient) =>
  queryOptions({
    queryKey: tenantKeys.one(tenantId),
    queryFn: fetchTenantContext,
    staleTime: TENANT_FRESH_MS,
    networkMode: "always",
    ...(client ? { retry: tenantContextRetry(client) } : {}),
  });

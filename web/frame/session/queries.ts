import { queryOptions } from "@tanstack/react-query";
import { fetchTenantContext } from "./answers";

/** Keys of the selected business's context; "tenant" prefixes every tenant answer. */
export const tenantKeys = {
  all: ["tenant"] as const,
  one: (tenantId: string | null) => ["tenant", tenantId] as const,
};

/** How long the context of a business stays fresh. */
export const TENANT_FRESH_MS = 60_000;

/**
 * The selected business's context (the session and the frame share this cache
 * entry). Asked also while the system reports no network: the failure is what
 * opens the kept context.
 */
export const tenantContextQuery = (tenantId: string | null) =>
  queryOptions({
    queryKey: tenantKeys.one(tenantId),
    queryFn: fetchTenantContext,
    staleTime: TENANT_FRESH_MS,
    networkMode: "always",
  });

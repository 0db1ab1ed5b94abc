import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";

/** One of the user's businesses, as GET /tenants/mine lists it (some rows name their product line). */
export const tenantSummarySchema = z.object({
  id: z.string(),
  name: z.string(),
  role: z.string(),
  productId: z.string(),
  productName: z.string().nullish(),
});
export type TenantSummary = z.infer<typeof tenantSummarySchema>;

export const myTenantsQueryKey = ["tenants", "mine"] as const;

/** The user's businesses (no business header), read through their schema; every page that lists them shares this. */
export function fetchMyTenants(): Promise<TenantSummary[]> {
  return apiRead(z.array(tenantSummarySchema), "/tenants/mine", { noTenant: true });
}

/** The user's businesses under their shared key. */
export const myTenantsQuery = () => queryOptions({ queryKey: myTenantsQueryKey, queryFn: fetchMyTenants });

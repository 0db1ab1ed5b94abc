import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { SESSION_LIMITS } from "@/frame/api/auth";
import type { UserMode } from "@/frame/session";

/** A business's id: the one chosen is stored with the session, so one of megabytes is a malformed answer. */
const tenantId = z.string().max(SESSION_LIMITS.id);
const name = z.string().max(SESSION_LIMITS.name);

/** One of the user's businesses, as GET /tenants/mine lists it (some rows name their product line). */
export const tenantSummarySchema = z.object({
  id: tenantId,
  name,
  role: name,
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

const createdTenantSchema = z.object({ tenant: z.object({ id: tenantId.min(1) }) });

/** The body of POST /tenants: a new business of this edition. */
export interface NewTenantBody {
  productId: string;
  name: string;
  mode: UserMode;
}

/** POST /tenants (no business header): creates a business the user owns; answers its id. */
export function createTenant(body: NewTenantBody): Promise<{ tenant: { id: string } }> {
  return apiRead(createdTenantSchema, "/tenants", { method: "POST", body, noTenant: true });
}

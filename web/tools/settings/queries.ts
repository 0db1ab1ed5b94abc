import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { datedText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ArchetypeCode } from "@/framework/edition";
import { tenantKeys } from "@/frame/session/queries";
import type { tenantUpdate } from "./body";

/** A user of the business, as GET /members lists them. */
export interface Member {
  id: string;
  userId?: string | null;
  user?: { fullName: string; mobile?: string | null } | null;
  role?: { id: string; name: string } | null;
  isActive?: boolean | null;
}

/** A dated VAT rate, in basis points. */
export interface TaxRate {
  id: string;
  fromDate: string;
  rateBp: number | string;
}

export interface Role {
  id: string;
  name: string;
}

const membersSchema = wireList(
  wireRecord<Member>({
    id: entityId,
    userId: entityId.nullable().optional(),
    user: z.object({ fullName: z.string(), mobile: z.string().nullable().optional() }).passthrough().nullable().optional(),
    role: z.object({ id: entityId, name: z.string() }).passthrough().nullable().optional(),
    isActive: z.boolean().nullable().optional(),
  }),
);

const rolesSchema = wireList(wireRecord<Role>({ id: entityId, name: z.string() }));

const taxRatesSchema = wireList(
  wireRecord<TaxRate>({ id: entityId, fromDate: datedText, rateBp: z.union([z.number(), z.string().regex(/^\d+$/)]) }),
);

/**
 * The keys of the business's users, roles and VAT rates. The users' key is
 * the one every room that lists them uses.
 */
export const settingsKeys = {
  members: ["members"] as const,
  roles: ["roles"] as const,
  taxRates: ["tax", "rates"] as const,
};

export const membersQuery = () => queryOptions({ queryKey: settingsKeys.members, queryFn: () => apiRead(membersSchema, "/members") });

export const rolesQuery = () => queryOptions({ queryKey: settingsKeys.roles, queryFn: () => apiRead(rolesSchema, "/roles") });

export const taxRatesQuery = () => queryOptions({ queryKey: settingsKeys.taxRates, queryFn: () => apiRead(taxRatesSchema, "/tax/rates") });

/** POST /tax/rates: a VAT rate from a date on; then `taxRateAdded`. */
export async function addTaxRate(body: { fromDate: string | null; rateBp: number }): Promise<void> {
  await apiRequest("/tax/rates", { method: "POST", body });
}

/** After a rate was added: the rates go stale. */
export const taxRateAdded = (qc: QueryClient) => invalidateAfterWrite(qc, settingsKeys.taxRates);

/** What a member's change sends: the new role, or whether the member may sign in. */
export type MemberChange = { roleId: string } | { isActive: boolean };

/** PATCH /members/{id}; then `membersWritten`. */
export async function updateMember(id: string, body: MemberChange): Promise<void> {
  await apiRequest(`/members/${encodeURIComponent(id)}`, { method: "PATCH", body });
}

/** POST /members: a user added by mobile, with a role (the seller's when none was picked); then `membersWritten`. */
export async function inviteMember(body: { mobile: string; fullName: string; roleId: string | undefined }): Promise<void> {
  await apiRequest("/members", { method: "POST", body });
}

/** After a member was added or changed: the members go stale. */
export const membersWritten = (qc: QueryClient) => invalidateAfterWrite(qc, settingsKeys.members);

/** DELETE /tenant/demo: the sample data dropped by making a new, empty business; answers it. */
export const clearDemoData = () => apiRequest<{ tenantId: string }>("/tenant/demo", { method: "DELETE" });

/** PATCH /tenant: the business's particulars and settings; then `tenantWritten`. */
export async function updateTenant(body: ReturnType<typeof tenantUpdate>): Promise<void> {
  await apiRequest("/tenant", { method: "PATCH", body });
}

/** PUT /tenant/archetypes: the business's kinds of work, which open their tools; then `tenantWritten`. */
export async function saveArchetypes(archetypes: ArchetypeCode[]): Promise<void> {
  await apiRequest("/tenant/archetypes", { method: "PUT", body: { archetypes } });
}

/** After the business changed: its context (settings, kinds of work, menu) goes stale. */
export const tenantWritten = (qc: QueryClient, tenantId: string) => invalidateAfterWrite(qc, tenantKeys.one(tenantId));

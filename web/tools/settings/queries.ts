import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { datedText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";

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

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { personName, textOrNumber } from "@/archetypes/shared/wire";
import { EXPIRING_KEY, POLICIES_KEY, TICKETS_KEY } from "./model";
import type { ExpiringWarranty, RepairTicket, WarrantyPolicy } from "./model";

const optionalText = z.string().nullable().optional();

const ticketSchema = wireRecord<RepairTicket>({
  id: entityId,
  number: textOrNumber,
  serialNo: z.string(),
  item: z.object({ name: z.string() }).passthrough().nullable().optional(),
  person: personName.nullable().optional(),
  problem: optionalText,
  status: z.string(),
  underWarranty: z.boolean().nullable().optional(),
  cost: optionalText,
  estimate: optionalText,
  next: z.array(z.string()).nullable().optional(),
});

/** A policy is drawn "<item>: <months> ماه". */
const policySchema = wireRecord<WarrantyPolicy>({
  id: entityId,
  item: z.object({ name: z.string() }).passthrough(),
  months: z.number(),
  provider: optionalText,
});

/** A warranty running out: "— <item> — تا <until> (<days> روز)". */
const expiringSchema = wireRecord<ExpiringWarranty>({
  serialNo: z.string(),
  item: z.string(),
  until: z.string(),
  daysLeft: z.number(),
});

export const serialKeys = { tickets: [TICKETS_KEY] as const, policies: POLICIES_KEY, expiring: EXPIRING_KEY };

/** GET /x/serial/tickets of one status: key [TICKETS_KEY, status]; "all" sends none. */
export function repairTicketsQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(TICKETS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(ticketSchema), "/x/serial/tickets", { query }) });
}

/** GET /x/serial/policies: the warranty each item carries. */
export const policiesQuery = () =>
  queryOptions({ queryKey: serialKeys.policies, queryFn: () => apiRead(wireList(policySchema), "/x/serial/policies") });

/** GET /x/serial/expiring: warranties ending in the next 30 days. */
export const expiringQuery = () =>
  queryOptions({
    queryKey: serialKeys.expiring,
    queryFn: () => apiRead(wireList(expiringSchema), "/x/serial/expiring", { query: { days: 30 } }),
  });

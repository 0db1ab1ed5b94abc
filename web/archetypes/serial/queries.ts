import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { personName, textOrNumber } from "@/archetypes/shared/wire";
import { EXPIRING_KEY, POLICIES_KEY, TICKETS_KEY, lookupPath } from "./model";
import type { ExpiringWarranty, RepairTicket, SerialLookup, WarrantyPolicy } from "./model";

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

/** GET a serial's (or a phone number's) sale, warranty and repair files, asked once per scan. */
export const lookupSerial = (text: string) => apiRequest<SerialLookup>(lookupPath(text));

/** Body of a repair intake: the serial, the problem, what came with it, the estimate (whole rials); the customer when on file. */
export type RepairIntakeBody = { serialNo: string; problem: string; accessories: string; estimate: string | null; personId?: EntityId };

/** POST /x/serial/tickets: a device taken in for repair; the answer carries the file's number. */
export async function openRepairTicket(qc: QueryClient, body: RepairIntakeBody): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/x/serial/tickets", { method: "POST", body });
  await invalidateAfterWrite(qc, serialKeys.tickets);
  return answer;
}

/** Body of a repair file's move: the next status, the cost (whole rials) where it is asked, and a note when typed. */
export type RepairMoveBody = { to: string; cost: string | null; note?: string };

/** POST /x/serial/tickets/{id}/status: the repair file moved on. */
export async function moveRepairTicket(qc: QueryClient, id: EntityId, body: RepairMoveBody): Promise<void> {
  await apiRequest(`/x/serial/tickets/${encodeURIComponent(String(id))}/status`, { method: "POST", body });
  await invalidateAfterWrite(qc, serialKeys.tickets);
}

/** PUT /x/serial/policies: an item's warranty, its months and provider. */
export async function saveWarrantyPolicy(qc: QueryClient, body: { itemId: EntityId; months: number; provider: string }): Promise<void> {
  await apiRequest("/x/serial/policies", { method: "PUT", body });
  await invalidateAfterWrite(qc, serialKeys.policies);
}

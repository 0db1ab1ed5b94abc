import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { instantText, numberOrText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { SupportTicket } from "./model";

export const TICKETS_KEY = ["support", "tickets"] as const;

export const supportKeys = {
  tickets: TICKETS_KEY,
  ticket: (id: string) => [...TICKETS_KEY, id] as const,
  access: ["support", "access"] as const,
};

/** The members of a ticket the list draws. */
const ticketShape = {
  id: entityId,
  number: numberOrText,
  subject: z.string(),
  category: z.string(),
  status: z.string(),
  updatedAt: instantText,
};

const messageSchema = z
  .object({ id: entityId, authorName: z.string(), createdAt: instantText, body: z.string(), fromStaff: z.boolean() })
  .passthrough();

const ticketSchema = wireRecord<SupportTicket>({ ...ticketShape, messages: z.array(messageSchema).nullable().optional() });

/** GET /support/access: the open grant, or an empty answer when none is granted. */
const accessSchema = z.object({ expiresAt: instantText.nullable().optional() }).passthrough().nullish();

export const ticketsQuery = () =>
  queryOptions({ queryKey: supportKeys.tickets, queryFn: () => apiRead(wireList(wireRecord<SupportTicket>(ticketShape)), "/support/tickets") });

/** One ticket with its messages. */
export const ticketQuery = (id: string) =>
  queryOptions({ queryKey: supportKeys.ticket(id), queryFn: () => apiRead(ticketSchema, `/support/tickets/${encodeURIComponent(id)}`) });

/** The support staff's temporary access; null when none is granted. */
export const supportAccessQuery = () =>
  queryOptions({ queryKey: supportKeys.access, queryFn: async () => (await apiRead(accessSchema, "/support/access")) ?? null });

/** What a new ticket sends. */
export interface TicketBody {
  subject: string;
  body: string;
  category: string;
  priority: string;
}

/** POST /support/tickets: a ticket to the support team; answers its id and number. Then `ticketsWritten`. */
export const createTicket = (body: TicketBody) => apiRequest<{ id: string; number: number }>("/support/tickets", { method: "POST", body });

/** After a ticket was opened or answered: the tickets (each of them too) go stale. */
export const ticketsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, supportKeys.tickets);

/** POST /support/tickets/{id}/messages: a reply on a ticket; then `ticketsWritten`. */
export async function replyToTicket(id: string, body: string): Promise<void> {
  await apiRequest(`/support/tickets/${encodeURIComponent(id)}/messages`, { method: "POST", body: { body } });
}

/** POST /support/tickets/{id}/close; then `ticketClosed`. */
export async function closeTicket(id: string): Promise<void> {
  await apiRequest(`/support/tickets/${encodeURIComponent(id)}/close`, { method: "POST" });
}

/** After a ticket was closed: that ticket goes stale. */
export const ticketClosed = (qc: QueryClient, id: string) => invalidateAfterWrite(qc, supportKeys.ticket(id));

/** POST /support/access: the support team may enter the business for `hours`. */
export async function grantSupportAccess(hours: number): Promise<void> {
  await apiRequest("/support/access", { method: "POST", body: { hours } });
}

/** DELETE /support/access: the support team's access ends now. */
export async function revokeSupportAccess(): Promise<void> {
  await apiRequest("/support/access", { method: "DELETE" });
}

/** After the access was given or taken back (or failed to be): it goes stale. */
export const supportAccessWritten = (qc: QueryClient) => invalidateAfterWrite(qc, supportKeys.access);

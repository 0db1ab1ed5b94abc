import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

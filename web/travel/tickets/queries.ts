import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import type { Passenger } from "./passengers";
import type { IssueRequest, Ticket, TicketRefund } from "./types";

/** The ticket list's cache key; every issue and refund marks it stale. */
export const ticketKeys = { all: ["safar-tickets"] as const };

/** A ticket as the list draws it; amounts are whole rials in decimal text. */
const ticketSchema = wireRecord<Ticket>({
  id: entityId,
  number: z.string(),
  kindLabel: z.string(),
  route: z.string().nullable(),
  pnr: z.string().nullable(),
  travelDate: z.string().nullable(),
  passengers: wireList(wireRecord<Passenger>({ name: z.string() })),
  customer: z.string(),
  supplier: z.string(),
  fare: rialText,
  price: rialText,
  margin: rialText,
  penalty: rialText.nullable(),
  status: z.enum(["issued", "refunded"]),
});

/** GET /safar/tickets: a plain list, not paged. */
export const ticketsQuery = () => queryOptions({ queryKey: ticketKeys.all, queryFn: () => apiRead(wireList(ticketSchema), "/safar/tickets") });

/** What the issue of a ticket sends besides its payments and key: the entries of the form. */
export type IssueEntries = Omit<IssueRequest, "payments" | "opId">;

/**
 * POST /safar/tickets, settled: the ticket's entries with the customer's
 * payments under `payments`, sent under one key; the list goes stale after it
 * (and the dashboard).
 */
export function issueTicketSettlement(entries: IssueEntries): SettlementWrite {
  return { path: "/safar/tickets", body: { ...entries }, member: "payments", invalidate: [ticketKeys.all] };
}

/**
 * POST /safar/tickets/{id}/refund, sent with a key: the penalty and fee, and
 * the payout when the refundable amount is paid out rather than left on the
 * customer's account.
 */
export function refundTicketRequest(id: string, body: Omit<TicketRefund, "opId">): MoneyRequest {
  return { path: `/safar/tickets/${encodeURIComponent(id)}/refund`, body: { ...body } };
}

/** After an issue or a refund: the list and the dashboard are stale. */
export function ticketsWritten(qc: QueryClient): Promise<void> {
  return invalidateAfterWrite(qc, ticketKeys.all);
}

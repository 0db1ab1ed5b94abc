import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export interface CounterTicket {
  id: EntityId;
  number: string | number;
  at: string;
  customer: string;
  service: string;
  fee: Amount;
  passThrough: Amount;
  payee: string;
  remitted: boolean;
  tracking: string;
}

export interface CounterDay {
  summary: { fees: Amount; collected: Amount; remitted: Amount; outstanding: Amount };
  tickets: CounterTicket[];
  payees: Array<{ id: EntityId; name: string; count: number; due: Amount }>;
}

export const PISHKHAN_DAY_KEY = ["pishkhan-day"] as const;

const counterTicketSchema = wireRecord<CounterTicket>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  at: z.string(),
  customer: z.string(),
  service: z.string(),
  fee: rialText,
  passThrough: rialText,
  payee: z.string(),
  remitted: z.boolean(),
  tracking: z.string(),
});

const counterDaySchema = wireRecord<CounterDay>({
  summary: wireRecord({ fees: rialText, collected: rialText, remitted: rialText, outstanding: rialText }),
  tickets: wireList(counterTicketSchema),
  payees: wireList(wireRecord({ id: entityId, name: z.string(), count: z.number(), due: rialText })),
});

/** GET /pishkhan/day: today's services, the day's totals and the agencies still owed. */
export const pishkhanDayQuery = () =>
  queryOptions({ queryKey: PISHKHAN_DAY_KEY, queryFn: () => apiRead(counterDaySchema, "/pishkhan/day") });

/** What a counter service's write makes stale: the day's desk (and the dashboard). */
export const PISHKHAN_WRITE_KEYS = [PISHKHAN_DAY_KEY, DASHBOARD_KEY];

/**
 * A counter service: the desk's fee and the amount passed on to the payee,
 * each with its payments (whole rials as text); `tracking` and
 * `passPayments` only when there are any.
 */
export interface CounterTicketBody {
  customerName: string;
  itemId: EntityId;
  fee: string;
  passThrough: string;
  payeeId: EntityId | null;
  payments: unknown[];
  tracking?: string;
  passPayments?: unknown[];
}

/** POST /pishkhan/tickets, sent with its key; answers the service's number. */
export const counterTicketRequest = (body: CounterTicketBody): MoneyRequest => ({ path: "/pishkhan/tickets", body: { ...body } });

/** After a service is recorded: the day's desk goes stale. */
export const counterTicketWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...PISHKHAN_WRITE_KEYS);

/** What is held for a payee paid over, settled: the lines under `payments`; the desk goes stale after it. */
export const remitSettlement = (payeeId: EntityId): SettlementWrite => ({ path: `/pishkhan/payees/${encodeURIComponent(String(payeeId))}/remit`, body: {}, member: "payments", invalidate: PISHKHAN_WRITE_KEYS });

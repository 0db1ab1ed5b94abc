import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CounterDay, CounterTicket } from "./DeskPage";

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

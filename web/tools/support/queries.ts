import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { SupportTicket } from "./SupportPage";

export const TICKETS_KEY = ["support", "tickets"] as const;
export const ticketsQuery = () =>
  queryOptions({ queryKey: TICKETS_KEY, queryFn: () => apiRead(wireList(wireRecord<SupportTicket>({ id: entityId })), "/support/tickets") });

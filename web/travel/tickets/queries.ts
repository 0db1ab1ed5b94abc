import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { TICKETS_KEY } from "./types";
import type { Ticket } from "./types";

/** GET /safar/tickets, kept as sent; the page reads its members. */
export const ticketsQuery = () => queryOptions({ queryKey: TICKETS_KEY, queryFn: () => apiRead(wireList(wireRecord<Ticket>({})), "/safar/tickets") });

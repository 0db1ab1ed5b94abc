import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { TICKETS_KEY } from "./types";
import type { Passenger } from "./passengers";
import type { Ticket } from "./types";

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
export const ticketsQuery = () => queryOptions({ queryKey: TICKETS_KEY, queryFn: () => apiRead(wireList(ticketSchema), "/safar/tickets") });

import type { TicketKind } from "@/framework/edition";
import type { SerializedPayment } from "@/shared/settlement";
import type { Passenger } from "./passengers";

/** A row of GET /safar/tickets (a plain list, not paged). Amounts are decimal strings. */
export interface Ticket {
  id: string;
  number: string;
  kind: TicketKind;
  kindLabel: string;
  route: string | null;
  pnr: string | null;
  /** An instant, or null. */
  travelDate: string | null;
  passengers: Passenger[];
  customer: string;
  supplier: string;
  fare: string;
  price: string;
  /** The agency fee: price − fare. */
  margin: string;
  /** The supplier's penalty once refunded. */
  penalty: string | null;
  status: "issued" | "refunded";
}

/** Body of POST /safar/tickets. */
export interface IssueRequest {
  kind: TicketKind;
  supplierId: string;
  customerId: string;
  route?: string;
  pnr?: string;
  /** 12:00 local time of the travel day, or null. */
  travelDate: string | null;
  passengers: Passenger[];
  fare: string;
  price: string;
  payments: SerializedPayment[];
  /** Idempotency key of this submission, kept across its retries. */
  opId: string;
}

/** Body of POST /safar/tickets/{id}/refund. */
export interface TicketRefund {
  penalty: string;
  fee: string;
  /** Left out when the refundable amount stays on the customer's account. */
  payout?: SerializedPayment[];
  /** Idempotency key of this submission, kept across its retries. */
  opId: string;
}

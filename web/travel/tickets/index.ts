export { TicketsPage } from "./TicketsPage";
export { IssueTicketDialog, FEE_BELOW_FARE } from "./IssueTicketDialog";
export { RefundTicketDialog } from "./RefundTicketDialog";
export { PassengerRows, type PassengerRowsProps } from "./PassengerRows";
export { toPassenger, passengersComplete, passengersMissing, emptyPassengerRow, type Passenger, type PassengerRow } from "./passengers";
export { localNoonTimestamp } from "@/frame/inputs/dates";
export type { Ticket, IssueRequest, TicketRefund } from "./types";
export { ticketKeys, ticketsQuery } from "./queries";

export { TicketsPage } from "./TicketsPage";
export { IssueTicketDialog, FEE_BELOW_FARE } from "./IssueTicketDialog";
export { RefundTicketDialog } from "./RefundTicketDialog";
export { PassengerRows, type PassengerRowsProps } from "./PassengerRows";
export { toPassenger, passengersComplete, passengersMissing, emptyPassengerRow, type Passenger, type PassengerRow } from "./passengers";
export { localNoonTimestamp } from "@/frame/inputs/dates";
export { rialOf, TICKETS_KEY, type Ticket, type IssueRequest, type TicketRefund } from "./types";

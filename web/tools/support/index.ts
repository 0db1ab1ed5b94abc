export { SupportPage, TICKET_STATUS, TICKET_CATEGORIES, ACCESS_HOURS, type SupportTicket } from "./SupportPage";

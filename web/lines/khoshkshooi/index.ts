export { LAUNDRY_KEY, laundryKey, laundryKeys, laundryOrdersQuery } from "./queries";
export { OrdersPage, LAUNDRY_STAGES, foldTag, type LaundryOrder, type LaundryPiece, type LaundryQuote } from "./OrdersPage";

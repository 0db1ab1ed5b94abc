export { OrdersPage, LAUNDRY_KEY, LAUNDRY_STAGES, foldTag, laundryKey, type LaundryOrder, type LaundryPiece, type LaundryQuote } from "./OrdersPage";

export { BookingsPage, refundAmount, depositDue, settingsOf, BOOKINGS_KEY, UNITS_KEY, SETTINGS_KEY } from "./BookingsPage";
export type { LodgeBooking, LodgeQuote, LodgeSettings, LodgeUnit } from "./BookingsPage";

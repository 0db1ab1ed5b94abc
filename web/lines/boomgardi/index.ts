export { BookingsPage, refundAmount, depositDue, settingsOf } from "./BookingsPage";
export { BOOKINGS_KEY, UNITS_KEY, SETTINGS_KEY } from "./queries";
export type { LodgeBooking, LodgeQuote, LodgeSettings, LodgeUnit } from "./BookingsPage";

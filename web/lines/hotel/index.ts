export { BoardPage, boardCounts } from "./BoardPage";
export { checkInGuest, CHARGE_SOURCES, CHANNELS } from "./model";
export type { HotelRoom, InHouseGuest, GuestFolio, CheckInGuestRow } from "./model";
export { HOTEL_CONFIG, HOTEL_DEMO, HOTEL_LINE } from "./config";
export { BOARD_KEY, GUESTS_KEY, FOLIO_KEY } from "./queries";

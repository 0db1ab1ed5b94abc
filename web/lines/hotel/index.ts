export { BoardPage, boardCounts, checkInGuest, CHARGE_SOURCES, CHANNELS } from "./BoardPage";
export type { HotelRoom, InHouseGuest, GuestFolio, CheckInGuestRow } from "./BoardPage";
export { HOTEL_CONFIG, HOTEL_DEMO, HOTEL_LINE } from "./config";
export { BOARD_KEY, GUESTS_KEY, FOLIO_KEY } from "./queries";

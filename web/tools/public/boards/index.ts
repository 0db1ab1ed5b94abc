export { MenuPage, serviceChargeText } from "./MenuPage";
export { PricesPage, PRICES_REFRESH_MS } from "./PricesPage";
export { DisplayPage, DISPLAY_REFRESH_MS, DISPLAY_NOT_FOUND, shouldAnnounce, speak } from "./DisplayPage";
export type { PublicMenu, PublicRates, QueueBoard } from "./queries";

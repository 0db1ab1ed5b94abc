export { MenuPage, serviceChargeText, type PublicMenu } from "./MenuPage";
export { PricesPage, PRICES_REFRESH_MS, type PublicRates } from "./PricesPage";
export { DisplayPage, DISPLAY_REFRESH_MS, DISPLAY_NOT_FOUND, shouldAnnounce, speak, type QueueBoard } from "./DisplayPage";

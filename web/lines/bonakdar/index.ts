export { OrdersPage, type WholesalePreview } from "./OrdersPage";
export { PartnersPage, type TradePartner } from "./PartnersPage";
export { ChequesPage } from "./ChequesPage";
export type { ChequeCalendar } from "./queries";
export { BONAKDAR_CHEQUES_KEY, BONAKDAR_ITEMS_KEY, BONAKDAR_PARTNERS_KEY } from "./queries";
export { BONAKDAR_CONFIG, BONAKDAR_DEMO, BONAKDAR_LINE } from "./config";
export { readTiers, readSaleRow, type CartonItem, type CartonTier } from "./model";

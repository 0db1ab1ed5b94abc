export { OrdersPage, BONAKDAR_ITEMS_KEY, type WholesalePreview } from "./OrdersPage";
export { PartnersPage, BONAKDAR_PARTNERS_KEY, type TradePartner } from "./PartnersPage";
export { ChequesPage, BONAKDAR_CHEQUES_KEY, type ChequeCalendar } from "./ChequesPage";
export { BONAKDAR_CONFIG, BONAKDAR_DEMO, BONAKDAR_LINE } from "./config";
export { readTiers, readSaleRow, type CartonItem, type CartonTier } from "./model";

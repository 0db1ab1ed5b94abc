export { ZIVAR_CONFIG, ZIVAR_DEMO, ZIVAR_LINE } from "./config";
export { MarkupPage, piecePrice } from "./MarkupPage";
export type { PurchaseForPricing, RepriceRow } from "./queries";

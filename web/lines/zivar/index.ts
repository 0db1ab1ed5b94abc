export { ZIVAR_CONFIG, ZIVAR_DEMO, ZIVAR_LINE } from "./config";
export { MarkupPage, piecePrice, type PurchaseForPricing, type RepriceRow } from "./MarkupPage";

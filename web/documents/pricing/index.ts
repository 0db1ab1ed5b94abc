export { PricingPage, PREVIEW_ROWS_SHOWN, type PriceChangeRequest, type PricePreviewRow, type PriceChange } from "./PricingPage";

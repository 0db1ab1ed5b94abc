export { PricingPage, PREVIEW_ROWS_SHOWN } from "./PricingPage";
export type { PriceChangeRequest, PricePreviewRow, PriceChange } from "./queries";

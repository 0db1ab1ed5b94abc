export { OrderPage, paneValid, SHISHE_SETTINGS_KEY } from "./OrderPage";
export type { GlassPane, GlassQuote, GlassRates } from "./queries";

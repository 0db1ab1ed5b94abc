export { OrderPage, paneValid, SHISHE_SETTINGS_KEY, type GlassPane, type GlassQuote, type GlassRates } from "./OrderPage";

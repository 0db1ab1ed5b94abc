export { CurrencyPage, fxBalanceText, type FxPosition, type FxRevaluation } from "./CurrencyPage";

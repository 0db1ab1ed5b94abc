export { RatesPage } from "./RatesPage";
export { rateBoardQuery, rateKeys, useRateBoard } from "./queries";
export {
  RATES_KEY,
  RATES_REFRESH_MS,
  buyBackTotal,
  type RateBoardRow,
  type RateRule,
  type RateQuote,
  type Valuation,
} from "./model";

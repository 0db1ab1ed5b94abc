export { RatesPage } from "./RatesPage";
export {
  RATES_KEY,
  RATES_REFRESH_MS,
  fetchRateBoard,
  useRateBoard,
  buyBackTotal,
  type RateBoardRow,
  type RateRule,
  type RateQuote,
  type Valuation,
} from "./model";

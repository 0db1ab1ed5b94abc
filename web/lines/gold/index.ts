export {
  goldVocabulary,
  WAGE_KIND_LABELS,
  PIECE_SOURCE_LABELS,
  PIECE_STATUS_LABELS,
  DEFAULT_FINENESS,
  normalizeGoldDigits,
  isValidGoldWeight,
  readFineness,
  goldMilligrams,
  gold18Milligrams,
} from "./vocabulary";
export * from "./model";
export { AccountsPage } from "./AccountsPage";
export { SellPage, QUOTE_REFRESH_MS } from "./SellPage";
export { ShowcasePage } from "./ShowcasePage";
export * from "./showcase";
export * from "./sale";

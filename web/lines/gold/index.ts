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

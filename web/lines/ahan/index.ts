export { BoardPage, specFromForm } from "./BoardPage";
export { LoadingsPage, loadingActions, typedWeight, LOADING_STATUS, LOADING_PRICING } from "./LoadingsPage";
export type { SteelLoading, LoadingPricing, LoadingStatus, WeighStage, LoadingAction } from "./LoadingsPage";
export { RiskPage, type CustomerRisk, type RiskLevel, type SteelSettings } from "./RiskPage";
export {
  sectionPieceWeight,
  parseSectionNumber,
  pricePerPiece,
  sectionName,
  defaultLength,
  loadingEstimate,
  weightText,
  ipeMissing,
  SECTION_KINDS,
  SECTION_KIND_LABELS,
  type SectionKind,
  type SectionSpec,
  type SectionWeight,
} from "./model";
export { AHAN_CONFIG, AHAN_DEMO, AHAN_LINE } from "./config";
export { AHAN_BOARD_KEY, AHAN_LOADINGS_KEY, AHAN_RISK_KEY, AHAN_SETTINGS_KEY, type SteelBoardRow } from "./queries";
// The scale's rule is the weighbridge's, kept with the platform; the steel pages name it here too.
export { normalizeWeightText, parseScaleKg } from "@/devices-pos/platform";

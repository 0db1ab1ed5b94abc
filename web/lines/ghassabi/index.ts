export { GHASSABI_CONFIG, GHASSABI_DEMO, GHASSABI_LINE } from "./config";
export {
  expectedCutWeights,
  cutStrays,
  temperatureText,
  kgText,
  COLD_STATUSES,
  TEMPLATE_OVER_100,
  type CutTemplate,
  type Breakdown,
  type BreakdownCut,
  type BreakdownPreview,
  type ColdBoard,
  type ColdReading,
  type ColdStatus,
} from "./model";
export { BreakdownPage, CutsTable, sharesSum, PROCESSING_NOTE, GHASSABI_TEMPLATES_KEY, GHASSABI_BREAKDOWNS_KEY } from "./BreakdownPage";
export { ColdPage, GHASSABI_COLD_KEY, TEMPERATURE_RULE } from "./ColdPage";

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
export { BreakdownPage, CutsTable, sharesSum, PROCESSING_NOTE } from "./BreakdownPage";
export { GHASSABI_BREAKDOWNS_KEY, GHASSABI_COLD_KEY, GHASSABI_TEMPLATES_KEY } from "./queries";
export { ColdPage, TEMPERATURE_RULE } from "./ColdPage";

export { ChartPage } from "./ChartPage";
export { SharesPage, sharePercentText } from "./SharesPage";
export { CLINIC_CONFIG, CLINIC_DEMO, CLINIC_LINE } from "./config";
export * from "./model";

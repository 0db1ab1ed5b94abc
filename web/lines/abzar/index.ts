export { RmaPage, intakeReady, WARRANTY_STATUS_LABELS, WARRANTY_RESULTS, ABZAR_RMA_KEY } from "./RmaPage";
export type { WarrantyCase, WarrantyStatus, WarrantyResult } from "./RmaPage";
export { ABZAR_CONFIG, ABZAR_DEMO, ABZAR_LINE } from "./config";

export { WaybillsPage } from "./WaybillsPage";
export { DriversPage } from "./DriversPage";
export { BARBARI_CONFIG, BARBARI_DEMO, BARBARI_LINE } from "./config";
export * from "./model";

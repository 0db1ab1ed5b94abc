export { DispatchPage } from "./DispatchPage";
export { AccountsPage } from "./AccountsPage";
export * from "./model";
export { AJANS_CONFIG, AJANS_DEMO, AJANS_LINE } from "./config";

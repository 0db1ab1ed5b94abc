export { SessionsPage } from "./SessionsPage";
export { ZIBAEI_CONFIG, ZIBAEI_DEMO, ZIBAEI_LINE } from "./config";
export * from "./model";

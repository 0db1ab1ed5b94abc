export { EventsPage } from "./EventsPage";
export { TALAR_CONFIG, TALAR_DEMO, TALAR_LINE } from "./config";
export * from "./model";

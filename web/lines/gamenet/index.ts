export { StationsPage, StationCard, PlayTimer } from "./StationsPage";
export { GAMENET_CONFIG, GAMENET_DEMO, GAMENET_LINE } from "./config";
export * from "./model";

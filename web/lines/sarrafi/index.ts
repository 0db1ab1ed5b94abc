export { DeskPage, FX_DESK_KEY, FX_TRADES_KEY } from "./DeskPage";
export { SARRAFI_CONFIG, SARRAFI_DEMO, SARRAFI_LINE } from "./config";
export * from "./model";

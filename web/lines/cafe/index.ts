export { GamesPage } from "./GamesPage";
export { CAFE_CONFIG, CAFE_DEMO, CAFE_LINE } from "./config";
export * from "./model";

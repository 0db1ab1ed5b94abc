export { SeasonsPage } from "./SeasonsPage";
export { KESHAVARZI_CONFIG, KESHAVARZI_DEMO, KESHAVARZI_LINE } from "./config";
export * from "./model";

export { HerdPage } from "./HerdPage";
export { MilkPage } from "./MilkPage";
export * from "./model";
export { DAMDARI_CONFIG, DAMDARI_DEMO, DAMDARI_LINE } from "./config";

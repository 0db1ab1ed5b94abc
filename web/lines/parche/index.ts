export { SellPage, PARCHE_FABRICS_KEY } from "./SellPage";
export { PARCHE_CONFIG, PARCHE_DEMO, PARCHE_LINE } from "./config";
export * from "./model";

export { PackagesPage } from "./PackagesPage";
export { ClientPage } from "./ClientPage";
export { SALON_CONFIG, SALON_DEMO, SALON_LINE } from "./config";
export * from "./model";

export { DevicesPage } from "./DevicesPage";
export { UsedPage } from "./UsedPage";
export * from "./model";

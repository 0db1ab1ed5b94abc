export * from "./modules";
export * from "./archetypes";
export * from "./schema";
export * from "./validate";
export * from "./baseMenu";
// The business-line catalogue is loaded on first use: loadBusinessLines().
export type { BusinessLine } from "./catalogue";
export { loadBusinessLines } from "./catalogueLoader";
export * from "./travel";
export * from "./line";

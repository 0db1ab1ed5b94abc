export { FlocksPage } from "./FlocksPage";
export * from "./model";

export { DimensionsPage } from "./DimensionsPage";
export type { DimensionRow } from "./queries";

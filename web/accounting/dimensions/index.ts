export { DimensionsPage, type DimensionRow } from "./DimensionsPage";

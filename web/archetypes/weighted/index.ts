export { WeightedPage } from "./WeightedPage";
export { scanPath, type ScaleConfig, type ScalePlu, type ScaleScan, type WasteRow } from "./model";

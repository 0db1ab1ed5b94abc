export { AssetsPage } from "./AssetsPage";
export { depreciationLabel, defaultCategory, type AssetCategory, type FixedAsset, type DepreciationRun } from "./model";

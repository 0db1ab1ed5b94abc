export { MatrixPage } from "./MatrixPage";
export { matrixQuery, useMatrix } from "./queries";
export {
  matrixKey,
  matrixPath,
  valuesText,
  type MatrixSetup,
  type StoredPriceRule,
  type StockEntryMode,
} from "./model";

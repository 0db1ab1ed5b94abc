export { MatrixPage } from "./MatrixPage";
export {
  matrixKey,
  matrixPath,
  fetchMatrix,
  useMatrix,
  valuesText,
  type MatrixSetup,
  type StoredPriceRule,
  type StockEntryMode,
} from "./model";

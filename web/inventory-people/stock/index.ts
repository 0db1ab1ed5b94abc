export { StockPage } from "./StockPage";
export { KardexPage } from "./KardexPage";
export { WarehousesPage } from "./WarehousesPage";
export * from "./model";

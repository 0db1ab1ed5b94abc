export { OrdersPage } from "./OrdersPage";
export { SettlePage } from "./SettlePage";
export { CommissionsPage } from "./CommissionsPage";
export * from "./model";

export { MOBL_CONFIG, MOBL_DEMO, MOBL_LINE } from "./config";
export {
  FURNITURE_CANCELLED,
  FURNITURE_ORDERS_KEY,
  FURNITURE_STAGES,
  OrdersPage,
  nextFurnitureStage,
  type FurnitureOrder,
  type FurnitureQuote,
  type FurnitureStage,
} from "./OrdersPage";

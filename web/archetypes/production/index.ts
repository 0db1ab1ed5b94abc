export { ProductionPage } from "./ProductionPage";
export {
  readProductionQty,
  positiveQty,
  BOMS_KEY,
  PROD_ORDERS_KEY,
  PROD_ORDER_KEY,
  PROD_PLAN_KEY,
  type Bom,
  type MaterialPlan,
  type ProductionOrder,
  type ProductionOrderRow,
} from "./model";

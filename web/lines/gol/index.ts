export { GOL_CONFIG, GOL_DEMO, GOL_LINE } from "./config";
export {
  FLOWER_ORDER_STATUSES,
  FLOWER_ORDER_TYPES,
  FRESHNESS_STATES,
  wiltedCount,
  type FlowerOrderStatus,
  type FlowerOrderType,
  type FreshBatch,
  type FreshnessState,
} from "./model";
export { OrdersPage, type FlowerOrder, type FlowerQuote } from "./OrdersPage";
export { FreshPage } from "./FreshPage";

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
export { OrdersPage } from "./OrdersPage";
export type { FlowerOrder, FlowerQuote } from "./shared";
export { FreshPage } from "./FreshPage";

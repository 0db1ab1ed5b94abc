export { OrdersPage, MEASURES, TAILORING_STAGES, MEZON_ORDERS_KEY, stageButtonLabel, type TailoringOrder } from "./OrdersPage";
export { MEZON_CONFIG, MEZON_DEMO, MEZON_LINE } from "./config";

export { OrdersPage, MEASURES, TAILORING_STAGES, MEZON_ORDERS_KEY, MEZON_FABRICS_KEY, stageButtonLabel, type TailoringOrder } from "./OrdersPage";
export { MEZON_CONFIG, MEZON_DEMO, MEZON_LINE } from "./config";

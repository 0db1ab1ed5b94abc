export { AKKASI_CONFIG, AKKASI_DEMO, AKKASI_LINE } from "./config";
export { OrdersPage, STUDIO_KEY, STUDIO_STAGES, studioBalance, type StudioOrder } from "./OrdersPage";

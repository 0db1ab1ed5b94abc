export { DeliveriesPage } from "./DeliveriesPage";
export { MASALEH_DELIVERIES_KEY, MASALEH_MATERIALS_KEY, masalehKeys } from "./queries";
export type { MaterialDelivery, DeliveryStatus } from "./DeliveriesPage";
export { loadKg, tonsText, tripsFor, unitsPerTon, type Material, type LoadLine } from "./model";
export { MASALEH_CONFIG, MASALEH_DEMO, MASALEH_LINE } from "./config";

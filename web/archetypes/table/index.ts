export { optionPrice, type ModifierGroup, type ModifierOption } from "./modifiers";
export { KitchenPage } from "./KitchenPage";
export { kitchenTickets, KITCHEN_KEY, LATE_MINUTES, type KitchenLine, type KitchenTicket } from "./kitchen";
export { TablePage } from "./TablePage";
export { diningTablesQuery, tableOrdersQuery, tableSettingsQuery, kitchenQuery, tableKeys } from "./queries";
export { ModifierDialog, clickOption, type ChosenOptions } from "./ModifierDialog";
export {
  DINING_TABLES_KEY,
  TABLE_ORDERS_KEY,
  TABLE_SETTINGS_KEY,
  ORDER_KEYS,
  HALL_REFETCH_MS,
  orderLineBody,
  createOrder,
  addOrderLines,
  moveKitchenLine,
  previewCheckout,
  checkoutPath,
  checkoutBody,
  checkoutRequest,
  deliverOrder,
  addTable,
  saveTableSettings,
  hallAreas,
  lineOptionsLabel,
  openLines,
  orderTotals,
  cartQty,
  addToCart,
  parseZones,
  zonesText,
  type DiningTable,
  type TableOrder,
  type TableOrderLine,
  type TableSettings,
  type DeliveryZoneSetting,
  type Recipe,
  type OrderLineInput,
  type NewOrder,
  type CheckoutAnswer,
  type OrderTotals,
  type CartLine,
} from "./orders";

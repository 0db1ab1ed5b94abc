export { optionPrice, type ModifierGroup, type ModifierOption } from "./modifiers";
export { KitchenPage } from "./KitchenPage";
export { kitchenTickets, KITCHEN_KEY, LATE_MINUTES, type KitchenLine, type KitchenTicket } from "./kitchen";

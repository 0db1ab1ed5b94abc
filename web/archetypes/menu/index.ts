export { MenuSetupPage } from "./MenuSetupPage";
export { FoodCostPage } from "./FoodCostPage";
export { MENU_MODIFIERS_KEY, FOOD_COST_KEY, type MenuItemCost } from "./model";

export { SetsPage, DISH_SETS_KEY, BREAKAGE_KEY, type DishSet, type BreakageRow } from "./SetsPage";
export { BREAKAGE_CAUSES, breakageRate, causesText, type BreakageCause } from "./model";
export { ZOROOF_CONFIG, ZOROOF_DEMO, ZOROOF_LINE } from "./config";

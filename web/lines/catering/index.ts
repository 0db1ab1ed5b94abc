export { ContractsPage } from "./ContractsPage";
export { DayPage, changedMeals } from "./DayPage";
export { CATERING_CONFIG, CATERING_DEMO, CATERING_LINE } from "./config";
export { CONTRACTS_KEY, DAY_KEY, WEEKDAYS, weekdayOf, type CateringContract, type CateringDay } from "./model";

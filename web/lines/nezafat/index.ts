export {
  ContractsPage,
  CLEANING_CONTRACTS_KEY,
  CLEANING_VISITS_KEY,
  CLEANING_WORKERS_KEY,
  WEEKDAYS,
  weekdayNames,
  readHours,
  visitWindow,
  type CleaningBilling,
  type CleaningContract,
  type CleaningVisit,
  type CleaningWorker,
} from "./ContractsPage";
export { NEZAFAT_CONFIG, NEZAFAT_DEMO, NEZAFAT_LINE } from "./config";

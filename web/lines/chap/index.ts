export {
  JobsPage,
  PRINT_JOBS_KEY,
  CHAP_SETTINGS_KEY,
  PRINT_STAGES,
  bindingLabel,
  sidesOf,
  specNumber,
  type PrintJob,
  type PrintQuote,
  type PrintShopSettings,
} from "./JobsPage";

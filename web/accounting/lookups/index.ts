export * from "./records";
export * from "./hooks";
export { downloadCsv, csvText, type CsvCell } from "./csv";
export {
  useFiscalYearQuery,
  filterAccounts,
  accountLabel,
  balanceText,
  latestFinal,
  toAmount,
  type AccountFilter,
  type AccountChoice,
} from "./helpers";
export { ReportBody, DateRangeFields, PostedBadge, PostedActions, type ReportQuery } from "./parts";

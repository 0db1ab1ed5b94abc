export * from "./records";
export * from "./hooks";
export { accountsQuery, detailsQuery, costCentersQuery, projectsQuery, currenciesQuery } from "./queries";
export { downloadCsv, csvText, type CsvCell } from "./csv";
export {
  useFiscalYearQuery,
  fiscalYearReport,
  fiscalYearReportQuery,
  type FiscalYearReport,
  filterAccounts,
  accountLabel,
  accountCode,
  accountName,
  latestFinal,
  type AccountFilter,
  type AccountChoice,
} from "./helpers";
export { balanceText, toAmount } from "./amounts";
export { ReportBody, DateRangeFields, PostedBadge, PostedActions, type ReportQuery } from "./parts";

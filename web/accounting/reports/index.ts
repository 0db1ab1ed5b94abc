export { ReportsPage, ReportRunner, ReportRunnerPage } from "./ReportsPage";
export { formatReportCell, reportAlign, type ReportColumn, type ReportColumnType } from "./format";
export {
  REPORT_GROUP_LABELS,
  REPORT_CATALOG_KEY,
  REPORT_PARAMS,
  QUARTER_LABELS,
  FIXED_REPORT_LINKS,
  catalogGroups,
  defaultReportValues,
  reportQuery,
  queryString,
  type ReportDef,
  type ReportResult,
  type ReportValues,
  type ReportParam,
  type CatalogLink,
} from "./reports";

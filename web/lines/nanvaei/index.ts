export {
  BakePage,
  NANVAEI_BOARD_KEY,
  NANVAEI_REPORT_KEY,
  varianceText,
  varianceTone,
  type BakeBoard,
  type BakeReport,
  type BakeReportRow,
  type BreadToday,
  type FlourQuota,
} from "./BakePage";

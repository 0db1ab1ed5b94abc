export {
  BakePage,
  NANVAEI_BOARD_KEY,
  NANVAEI_REPORT_KEY,
  varianceText,
  varianceTone,
} from "./BakePage";
export type { BakeBoard, BakeReport, BakeReportRow, BreadToday, FlourQuota } from "./queries";

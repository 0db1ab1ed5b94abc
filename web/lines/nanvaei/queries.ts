import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { BakeBoard, BakeReport } from "./BakePage";

export const NANVAEI_BOARD_KEY = ["nanvaei-board"] as const;
export const nanvaeiBoardQuery = () =>
  queryOptions({ queryKey: NANVAEI_BOARD_KEY, queryFn: () => apiRead(wireRecord<BakeBoard>({}), "/nanvaei/board") });

export const NANVAEI_REPORT_KEY = ["nanvaei-report"] as const;
export const nanvaeiReportQuery = () =>
  queryOptions({ queryKey: NANVAEI_REPORT_KEY, queryFn: () => apiRead(wireRecord<BakeReport>({}), "/nanvaei/report") });

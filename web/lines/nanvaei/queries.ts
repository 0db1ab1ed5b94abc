import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BakeBoard, BakeReport, BakeReportRow, BreadToday, FlourQuota } from "./BakePage";

export const NANVAEI_BOARD_KEY = ["nanvaei-board"] as const;

const flourQuotaSchema = wireRecord<FlourQuota>({
  quotaBags: z.number(),
  receivedBags: z.number(),
  usedBags: z.number(),
  unreceivedBags: z.number(),
  overQuota: z.boolean(),
});

const breadTodaySchema = wireRecord<BreadToday>({
  id: entityId,
  name: z.string(),
  piecesPerBag: z.number(),
  todayBags: z.number(),
  todayPieces: z.number(),
  todayExpected: z.number(),
});

const bakeBoardSchema = wireRecord<BakeBoard>({
  quota: flourQuotaSchema,
  breads: wireList(breadTodaySchema),
  settings: wireRecord({ monthlyQuotaBags: z.number() }),
});

/** GET /nanvaei/board: this month's flour quota and today's bake of each bread. */
export const nanvaeiBoardQuery = () =>
  queryOptions({ queryKey: NANVAEI_BOARD_KEY, queryFn: () => apiRead(bakeBoardSchema, "/nanvaei/board") });

export const NANVAEI_REPORT_KEY = ["nanvaei-report"] as const;

const bakeReportRowSchema = wireRecord<BakeReportRow>({
  itemId: entityId,
  name: z.string(),
  bags: z.number(),
  pieces: z.number(),
  perBag: z.number(),
  variancePct: z.number(),
  unitCost: rialText,
});

const bakeReportSchema = wireRecord<BakeReport>({ rows: wireList(bakeReportRowSchema) });

/** GET /nanvaei/report: this month's yield and loaf cost of each bread. */
export const nanvaeiReportQuery = () =>
  queryOptions({ queryKey: NANVAEI_REPORT_KEY, queryFn: () => apiRead(bakeReportSchema, "/nanvaei/report") });

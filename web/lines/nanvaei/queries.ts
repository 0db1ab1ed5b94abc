import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

/** This month's subsidised flour quota, in bags. */
export interface FlourQuota {
  quotaBags: number;
  receivedBags: number;
  usedBags: number;
  unreceivedBags: number;
  overQuota: boolean;
}

/** A bread with its standard yield per bag and today's bakes. */
export interface BreadToday {
  id: string;
  name: string;
  piecesPerBag: number;
  todayBags: number;
  todayPieces: number;
  todayExpected: number;
}

export interface BakeBoard {
  quota: FlourQuota;
  breads: BreadToday[];
  settings: { monthlyQuotaBags: number };
}

export interface BakeReportRow {
  itemId: string;
  name: string;
  bags: number;
  pieces: number;
  perBag: number;
  variancePct: number;
  unitCost: string;
}

export interface BakeReport {
  rows: BakeReportRow[];
}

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

/** What a bake records: the bread, the flour bags used and the loaves it gave. */
export interface BakeBody {
  itemId: string;
  bags: number;
  pieces: number;
}

/** The service's reading of a recorded bake: loaves per bag and the variance from the bread's standard. */
export interface BakeAnswer {
  perBag: number;
  variancePct: number;
}

/** POST /nanvaei/bakes: records a bake; the board and the month's report go stale. */
export async function recordBake(qc: QueryClient, body: BakeBody): Promise<BakeAnswer> {
  const answer = await apiRequest<BakeAnswer>("/nanvaei/bakes", { method: "POST", body });
  await invalidateAfterWrite(qc, NANVAEI_BOARD_KEY, NANVAEI_REPORT_KEY);
  return answer;
}

/** PUT /nanvaei/settings: the monthly flour quota in bags. */
export async function saveFlourQuota(qc: QueryClient, body: { monthlyQuotaBags: number }): Promise<void> {
  await apiRequest("/nanvaei/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, NANVAEI_BOARD_KEY, NANVAEI_REPORT_KEY);
}

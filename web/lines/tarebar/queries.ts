import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { WasteReport } from "./WastePage";
import type { PriceBoard, PriceBoardRow, PriceBoardSettings } from "./shared";

/** The board's answer: the day's prices, and the produce list and settings of the market and waste pages. */
export const TAREBAR_BOARD_KEY = ["tarebar-board"] as const;
export const TAREBAR_WASTE_KEY = ["tarebar-waste"] as const;

const wasteRowSchema = wireRecord<WasteReport["rows"][number]>({
  itemId: entityId,
  name: z.string(),
  purchasedKg: z.number(),
  countKg: z.number(),
  spoilKg: z.number(),
  cost: rialText,
  rate: z.number(),
});

const wasteReportSchema = wireRecord<WasteReport>({
  totalCost: rialText,
  rows: wireList(wasteRowSchema),
  daily: wireList(wireRecord({ date: isoDateText, kg: z.number() })),
});

export const tarebarWasteQuery = () =>
  queryOptions({ queryKey: TAREBAR_WASTE_KEY, queryFn: () => apiRead(wasteReportSchema, "/tarebar/waste") });

/** A row of produce; the box weight and yesterday's price may be absent. */
const boardRowSchema = wireRecord<PriceBoardRow>({
  itemId: entityId,
  name: z.string(),
  category: z.string(),
  boxKg: z.number().nullish(),
  stockKg: z.number(),
  avgCostPerKg: rialText,
  previous: rialText.nullish(),
  suggested: rialText,
  price: rialText,
  wasteRate30: z.number(),
});

const boardSchema = wireRecord<PriceBoard>({
  rows: wireList(boardRowSchema),
  settings: wireRecord<PriceBoardSettings>({ wastePct: z.number(), marginPct: z.number(), roundTo: rialText, commissionPct: z.number() }),
});

/** GET /tarebar/board. */
export const loadTarebarBoard = () => apiRead(boardSchema, "/tarebar/board");

export const tarebarBoardQuery = () => queryOptions({ queryKey: TAREBAR_BOARD_KEY, queryFn: loadTarebarBoard });

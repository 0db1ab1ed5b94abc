import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { PriceBoard, PriceBoardRow, PriceBoardSettings } from "./shared";

export interface WasteReport {
  totalCost: string;
  rows: Array<{ itemId: string; name: string; purchasedKg: number; countKg: number; spoilKg: number; cost: string; rate: number }>;
  daily: Array<{ date: string; kg: number }>;
}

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

/** POST /tarebar/produce: a new produce item with its grade, box weight (kg, when known) and today's price. */
export async function addProduce(
  qc: QueryClient,
  body: { name: string; grade: string; boxKg: number | null; price: string },
): Promise<void> {
  await apiRequest("/tarebar/produce", { method: "POST", body });
  await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY);
}

/** PUT /tarebar/settings: how the board's prices are worked out (the body `settingsBody` reads from the form). */
export async function saveBoardSettings(qc: QueryClient, body: Record<string, unknown>): Promise<void> {
  await apiRequest("/tarebar/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY);
}

/** POST /tarebar/board: today's prices of the rows changed; answers how many changed. */
export async function saveBoardPrices(qc: QueryClient, rows: Array<{ itemId: string; price: string }>): Promise<{ changed: number }> {
  const answer = await apiRequest<{ changed: number }>("/tarebar/board", { method: "POST", body: { rows } });
  await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY);
  return answer;
}

/** A purchase at the wholesale market: the agent, the carrier, each line's kg and price per kg, and the costs beside the goods. */
export interface MarketPurchaseBody {
  personId: string | number | null;
  carrierId: string | number | null;
  lines: Array<{ itemId: string; kg: string; pricePerKg: string }>;
  commissionPct: number | null;
  freight: string | null;
  unloading: string | null;
}

/** POST /tarebar/purchases/preview: what the purchase comes to, nothing recorded. */
export const previewMarketPurchase = <T>(body: MarketPurchaseBody) => apiRequest<T>("/tarebar/purchases/preview", { method: "POST", body });

/** POST /tarebar/purchases, settled (the goods paid to the agent); the board goes stale after it. */
export const marketPurchaseRequest = (body: MarketPurchaseBody): MoneyRequest => ({ path: "/tarebar/purchases", body: { ...body } });

/** POST /tarebar/spoil: so many kg of an item thrown away, and why. */
export async function recordSpoilage(qc: QueryClient, body: { itemId: string; kg: number | null; reason: string }): Promise<void> {
  await apiRequest("/tarebar/spoil", { method: "POST", body });
  await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY);
}

/** POST /tarebar/count: the weights counted; each shortfall is posted as waste (answered in `rows`). */
export async function recordWasteCount(qc: QueryClient, rows: Array<{ itemId: string; actualKg: number | null }>): Promise<{ rows?: unknown[] }> {
  const answer = await apiRequest<{ rows?: unknown[] }>("/tarebar/count", { method: "POST", body: { rows } });
  await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY);
  return answer;
}

/** `marketPurchaseRequest` settled, its payment lines under `payments`; `[TAREBAR_BOARD_KEY]` and the dashboard go stale after it. */
export const marketPurchaseSettlement = (body: MarketPurchaseBody): SettlementWrite => ({ ...marketPurchaseRequest(body), member: "payments", invalidate: [TAREBAR_BOARD_KEY] });

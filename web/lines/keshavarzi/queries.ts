import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import { PLOTS_KEY, SEASONS_KEY } from "./model";
import type { CropSeason, FarmPlot, SeasonEvent } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

const farmPlotSchema = wireRecord<FarmPlot>({
  id: entityId,
  name: z.string(),
  areaHa: quantityValue,
  irrigation: z.enum(["flood", "drip", "sprinkler", "rainfed"]),
});

/** GET /keshavarzi/plots. */
export const plotsQuery = () => queryOptions({ queryKey: PLOTS_KEY, queryFn: () => apiRead(wireList(farmPlotSchema), "/keshavarzi/plots") });

const seasonEventSchema = wireRecord<SeasonEvent>({
  at: z.string(),
  kind: z.string(),
  item: z.string(),
  note: z.string(),
  // Empty where the event has no quantity.
  qty: z.union([quantityText, z.literal("")]),
  amount: rialText,
});

const cropSeasonSchema = wireRecord<CropSeason>({
  id: entityId,
  plotId: entityId,
  plot: z.string(),
  crop: z.string(),
  variety: z.string(),
  areaHa: quantityValue,
  startDate: z.string(),
  status: z.string(),
  costs: wireRecord({ inputs: rialText, labor: rialText, cash: rialText }),
  cost: rialText,
  costPerHa: rialTextOrEmpty,
  costPerKg: rialTextOrEmpty,
  harvestKg: z.number(),
  soldKg: z.number(),
  yieldKgPerHa: z.number().nullable(),
  revenue: rialText,
  profit: rialText,
  events: wireList(seasonEventSchema),
});

/** GET /keshavarzi/seasons. */
export const seasonsQuery = () => queryOptions({ queryKey: SEASONS_KEY, queryFn: () => apiRead(wireList(cropSeasonSchema), "/keshavarzi/seasons") });

/** What a write on the farm changes: the seasons and the plots. */
export const FARM_WRITES = [SEASONS_KEY, PLOTS_KEY];

const seasonPath = (seasonId: string, op: string) => `/keshavarzi/seasons/${encodeURIComponent(seasonId)}/${op}`;

async function farmWrite(qc: QueryClient, path: string, body: Record<string, unknown>) {
  await apiRequest(path, { method: "POST", body });
  await invalidateAfterWrite(qc, ...FARM_WRITES);
}

/** POST /keshavarzi/plots: a plot with its area in hectares and how it is watered. */
export const createPlot = (qc: QueryClient, body: { name: string; areaHa: string | null; irrigation: string }) => farmWrite(qc, "/keshavarzi/plots", body);

/** POST /keshavarzi/seasons: a crop season begun on a free plot. */
export const startSeason = (qc: QueryClient, body: { plotId: string | null; crop: string; variety?: string }) => farmWrite(qc, "/keshavarzi/seasons", body);

/** POST /keshavarzi/seasons/{id}/inputs: inputs used on the season, out of stock. */
export const recordSeasonInputs = (qc: QueryClient, seasonId: string, lines: Array<{ itemId: string; qty: string | null }>) =>
  farmWrite(qc, seasonPath(seasonId, "inputs"), { lines });

/** POST /keshavarzi/seasons/{id}/labor: a crew's days on the season at a daily wage. */
export const recordSeasonLabor = (qc: QueryClient, seasonId: string, body: { personId: string; workers: number; days: number; dailyWage: string; task: string }) =>
  farmWrite(qc, seasonPath(seasonId, "labor"), body);

/** POST /keshavarzi/seasons/{id}/harvest: a harvest in kilograms (and the area picked); `final` closes the season. */
export const recordHarvest = (qc: QueryClient, seasonId: string, body: { itemId: string; kg: number | null; final: boolean; areaHa?: number }) =>
  farmWrite(qc, seasonPath(seasonId, "harvest"), body);

/** POST /keshavarzi/seasons/{id}/expenses: an expense of the season, paid (the settlement's own request). */
export const seasonExpenseRequest = (seasonId: string, description: string): MoneyRequest => ({
  path: seasonPath(seasonId, "expenses"),
  body: { description },
});

/** POST /keshavarzi/seasons/{id}/sales: produce of the season sold by the kilogram, settled with the invoice. */
export const seasonSaleRequest = (
  seasonId: string,
  body: { personId: string | undefined; itemId: string | undefined; kg: number; pricePerKg: string | undefined },
): MoneyRequest => ({ path: seasonPath(seasonId, "sales"), body });

/** `seasonExpenseRequest` settled, its payment lines under `payments`; `FARM_WRITES` and the dashboard go stale after it. */
export const seasonExpenseSettlement = (seasonId: string, description: string): SettlementWrite => ({ ...seasonExpenseRequest(seasonId, description), member: "payments", invalidate: FARM_WRITES });

/** `seasonSaleRequest` settled, its payment lines under `payments`; `FARM_WRITES` and the dashboard go stale after it. */
export const seasonSaleSettlement = (seasonId: string,
  body: { personId: string | undefined; itemId: string | undefined; kg: number; pricePerKg: string | undefined }): SettlementWrite => ({ ...seasonSaleRequest(seasonId, body), member: "payments", invalidate: FARM_WRITES });

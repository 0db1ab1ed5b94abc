import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import { PLOTS_KEY, SEASONS_KEY } from "./model";
import type { CropSeason, FarmPlot, SeasonEvent } from "./model";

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

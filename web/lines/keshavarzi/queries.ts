import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { PLOTS_KEY, SEASONS_KEY } from "./model";
import type { CropSeason, FarmPlot } from "./model";

/** GET /keshavarzi/plots, kept as sent; the page reads its members. */
export const plotsQuery = () => queryOptions({ queryKey: PLOTS_KEY, queryFn: () => apiRead(wireList(wireRecord<FarmPlot>({})), "/keshavarzi/plots") });

/** GET /keshavarzi/seasons, kept as sent; the page reads its members. */
export const seasonsQuery = () => queryOptions({ queryKey: SEASONS_KEY, queryFn: () => apiRead(wireList(wireRecord<CropSeason>({})), "/keshavarzi/seasons") });

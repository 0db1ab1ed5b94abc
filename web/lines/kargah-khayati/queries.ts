import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { GARMENT_CUTS_KEY, GARMENT_WS_KEY, type GarmentCut, type WorkshopBalance } from "./model";

/** GET /kargah-khayati/cuts, kept as sent; the page reads its members. */
export const garmentCutsQuery = () => queryOptions({ queryKey: GARMENT_CUTS_KEY, queryFn: () => apiRead(wireList(wireRecord<GarmentCut>({})), "/kargah-khayati/cuts") });

/** GET /kargah-khayati/workshops, kept as sent; the page reads its members. */
export const garmentWsQuery = () => queryOptions({ queryKey: GARMENT_WS_KEY, queryFn: () => apiRead(wireList(wireRecord<WorkshopBalance>({})), "/kargah-khayati/workshops") });

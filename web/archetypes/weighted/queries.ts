import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { SCALE_CONFIG_KEY, SCALE_PLU_KEY } from "./model";
import type { ScaleConfig, ScalePlu } from "./model";

/** GET /x/weighted/config, kept as sent; the page reads its members. */
export const scaleConfigQuery = () => queryOptions({ queryKey: SCALE_CONFIG_KEY, queryFn: () => apiRead(wireRecord<ScaleConfig>({}), "/x/weighted/config") });

/** GET /x/weighted/plu, kept as sent; the page reads its members. */
export const scalePluQuery = () => queryOptions({ queryKey: SCALE_PLU_KEY, queryFn: () => apiRead(wireList(wireRecord<ScalePlu>({})), "/x/weighted/plu") });

import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { HERD_KEY } from "./model";
import type { DairyAnimal } from "./model";

/** GET /damdari/herd, kept as sent; the page reads its members. */
export const herdQuery = () => queryOptions({ queryKey: HERD_KEY, queryFn: () => apiRead(wireList(wireRecord<DairyAnimal>({})), "/damdari/herd") });

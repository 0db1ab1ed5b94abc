import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { BOMS_KEY } from "./model";
import type { Bom } from "./model";

/** GET /x/production/boms, kept as sent; the page reads its members. */
export const bomsQuery = () => queryOptions({ queryKey: BOMS_KEY, queryFn: () => apiRead(wireList(wireRecord<Bom>({})), "/x/production/boms") });

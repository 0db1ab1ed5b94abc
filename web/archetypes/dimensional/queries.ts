import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { REMNANTS_KEY } from "./model";
import type { Remnant } from "./model";

/** GET /x/dimensional/remnants, kept as sent; the page reads its members. */
export const remnantsQuery = () => queryOptions({ queryKey: REMNANTS_KEY, queryFn: () => apiRead(wireList(wireRecord<Remnant>({})), "/x/dimensional/remnants") });

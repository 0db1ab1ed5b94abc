import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { AJIL_REPACKS_KEY, type Repack } from "./model";

/** GET /ajil/repacks, kept as sent; the page reads its members. */
export const ajilRepacksQuery = () => queryOptions({ queryKey: AJIL_REPACKS_KEY, queryFn: () => apiRead(wireList(wireRecord<Repack>({})), "/ajil/repacks") });

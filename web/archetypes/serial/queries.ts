import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { POLICIES_KEY } from "./model";
import type { WarrantyPolicy } from "./model";

/** GET /x/serial/policies, kept as sent; the page reads its members. */
export const policiesQuery = () => queryOptions({ queryKey: POLICIES_KEY, queryFn: () => apiRead(wireList(wireRecord<WarrantyPolicy>({})), "/x/serial/policies") });

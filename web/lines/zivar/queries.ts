import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { PurchaseForPricing } from "./MarkupPage";

export const PURCHASES_KEY = ["zivar-purchases"] as const;
export const purchasesQuery = () =>
  queryOptions({ queryKey: PURCHASES_KEY, queryFn: () => apiRead(wireList(wireRecord<PurchaseForPricing>({})), "/zivar/purchases") });

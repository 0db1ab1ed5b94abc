import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { PurchaseForPricing } from "./MarkupPage";

export const PURCHASES_KEY = ["zivar-purchases"] as const;
const purchaseForPricingSchema = wireRecord<PurchaseForPricing>({
  id: entityId,
  number: z.string(),
  supplier: z.string(),
  date: z.string(),
  lines: z.number(),
});

export const purchasesQuery = () =>
  queryOptions({ queryKey: PURCHASES_KEY, queryFn: () => apiRead(wireList(purchaseForPricingSchema), "/zivar/purchases") });

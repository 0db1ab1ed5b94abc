import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { PRODUCTS_KEY } from "./CompliancePage";
import type { CosmeticProduct } from "./CompliancePage";

/** GET /arayeshi/compliance, kept as sent; the page reads its members. */
export const productsQuery = () => queryOptions({ queryKey: PRODUCTS_KEY, queryFn: () => apiRead(wireList(wireRecord<CosmeticProduct>({})), "/arayeshi/compliance") });

import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { WarrantyCase } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const abzarRmaKeys = { all: ["abzar-rma"] as const };

/** The warranty cases. The records are kept as sent; the page reads its members. */
export const abzarRmaQuery = () => queryOptions({ queryKey: abzarRmaKeys.all, queryFn: () => apiRead(wireList(wireRecord<WarrantyCase>({})), "/abzar/rma") });

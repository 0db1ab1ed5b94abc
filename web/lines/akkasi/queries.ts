import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { STUDIO_KEY } from "./OrdersPage";
import type { StudioOrder } from "./OrdersPage";

/** GET /akkasi/orders, kept as sent; the page reads its members. */
export const studioQuery = () => queryOptions({ queryKey: STUDIO_KEY, queryFn: () => apiRead(wireList(wireRecord<StudioOrder>({})), "/akkasi/orders") });

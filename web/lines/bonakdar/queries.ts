import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { ChequeCalendar } from "./ChequesPage";
import type { CartonItem, TradePartner } from "./model";

export const BONAKDAR_CHEQUES_KEY = ["bonakdar-cheques"] as const;
export const BONAKDAR_ITEMS_KEY = ["bonakdar-items"] as const;
export const BONAKDAR_PARTNERS_KEY = ["bonakdar-partners"] as const;

/** GET /bonakdar/cheques, kept as sent; the page reads its members. */
export const bonakdarChequesQuery = () => queryOptions({ queryKey: BONAKDAR_CHEQUES_KEY, queryFn: () => apiRead(wireRecord<ChequeCalendar>({}), "/bonakdar/cheques") });

/** GET /bonakdar/items, kept as sent; the page reads its members. */
export const bonakdarItemsQuery = () => queryOptions({ queryKey: BONAKDAR_ITEMS_KEY, queryFn: () => apiRead(wireList(wireRecord<CartonItem>({})), "/bonakdar/items") });

/** GET /bonakdar/partners, kept as sent; the page reads its members. */
export const bonakdarPartnersQuery = () => queryOptions({ queryKey: BONAKDAR_PARTNERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TradePartner>({})), "/bonakdar/partners") });

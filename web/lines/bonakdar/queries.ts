import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { BONAKDAR_CHEQUES_KEY } from "./ChequesPage";
import type { ChequeCalendar } from "./ChequesPage";
import { BONAKDAR_ITEMS_KEY } from "./OrdersPage";
import type { CartonItem } from "./model";
import { BONAKDAR_PARTNERS_KEY } from "./PartnersPage";
import type { TradePartner } from "./PartnersPage";

/** GET /bonakdar/cheques, kept as sent; the page reads its members. */
export const bonakdarChequesQuery = () => queryOptions({ queryKey: BONAKDAR_CHEQUES_KEY, queryFn: () => apiRead(wireRecord<ChequeCalendar>({}), "/bonakdar/cheques") });

/** GET /bonakdar/items, kept as sent; the page reads its members. */
export const bonakdarItemsQuery = () => queryOptions({ queryKey: BONAKDAR_ITEMS_KEY, queryFn: () => apiRead(wireList(wireRecord<CartonItem>({})), "/bonakdar/items") });

/** GET /bonakdar/partners, kept as sent; the page reads its members. */
export const bonakdarPartnersQuery = () => queryOptions({ queryKey: BONAKDAR_PARTNERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TradePartner>({})), "/bonakdar/partners") });

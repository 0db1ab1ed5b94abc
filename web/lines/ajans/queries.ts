import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { AJANS_DRIVERS_KEY } from "./model";
import type { TaxiDriver } from "./model";
import { AJANS_BOARD_KEY, AJANS_TARIFF_KEY } from "./model";
import type { TaxiBoard, TaxiTariff } from "./model";

/** GET /ajans/drivers, kept as sent; the page reads its members. */
export const ajansDriversQuery = () => queryOptions({ queryKey: AJANS_DRIVERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TaxiDriver>({})), "/ajans/drivers") });

/** GET /ajans/board, kept as sent; the page reads its members. */
export const ajansBoardQuery = () => queryOptions({ queryKey: AJANS_BOARD_KEY, queryFn: () => apiRead(wireRecord<TaxiBoard>({}), "/ajans/board") });

/** GET /ajans/tariff, kept as sent; the page reads its members. */
export const ajansTariffQuery = () => queryOptions({ queryKey: AJANS_TARIFF_KEY, queryFn: () => apiRead(wireRecord<TaxiTariff>({}), "/ajans/tariff") });

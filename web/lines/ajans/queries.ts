import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AJANS_DRIVERS_KEY } from "./model";
import type { TaxiDriver } from "./model";
import { AJANS_BOARD_KEY, AJANS_TARIFF_KEY } from "./model";
import type { CorporateStatement, TaxiBoard, TaxiTariff } from "./model";
import { AJANS_CORP_KEY } from "./model";

/** GET /ajans/drivers, kept as sent; the page reads its members. */
export const ajansDriversQuery = () => queryOptions({ queryKey: AJANS_DRIVERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TaxiDriver>({})), "/ajans/drivers") });

/** GET /ajans/board, kept as sent; the page reads its members. */
export const ajansBoardQuery = () => queryOptions({ queryKey: AJANS_BOARD_KEY, queryFn: () => apiRead(wireRecord<TaxiBoard>({}), "/ajans/board") });

/** GET /ajans/tariff, kept as sent; the page reads its members. */
export const ajansTariffQuery = () => queryOptions({ queryKey: AJANS_TARIFF_KEY, queryFn: () => apiRead(wireRecord<TaxiTariff>({}), "/ajans/tariff") });

const corporateSchema = wireRecord<CorporateStatement>({
  id: z.union([entityId, z.number()]),
  name: z.string(),
  count: z.number(),
  total: rialText,
  balance: rialText,
  trips: z.array(wireRecord({ fare: rialText })),
});

/** GET /ajans/corporate from one instant to another (both asked; the page enables it when both are set). */
export const ajansCorporateQuery = (from: string | null, to: string | null) =>
  queryOptions({
    queryKey: [AJANS_CORP_KEY, from, to],
    queryFn: () => apiRead(wireList(corporateSchema), "/ajans/corporate", { query: { from: from!, to: to! } }),
  });

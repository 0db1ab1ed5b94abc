import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { AHAN_BOARD_KEY } from "./shared";
import type { CustomerRisk, SteelBoardRow, SteelSettings } from "./shared";
import { AHAN_LOADINGS_KEY, AHAN_RISK_KEY, AHAN_SETTINGS_KEY } from "./shared";
import type { SteelLoading } from "./loadingNotes";

/** GET /ahan/board, kept as sent; the page reads its members. */
export const ahanBoardQuery = () => queryOptions({ queryKey: AHAN_BOARD_KEY, queryFn: () => apiRead(wireList(wireRecord<SteelBoardRow>({})), "/ahan/board") });

/** GET /ahan/risk, kept as sent; the page reads its members. */
export const ahanRiskQuery = () => queryOptions({ queryKey: AHAN_RISK_KEY, queryFn: () => apiRead(wireList(wireRecord<CustomerRisk>({})), "/ahan/risk") });

/** GET /ahan/settings, kept as sent; the page reads its members. */
export const ahanSettingsQuery = () => queryOptions({ queryKey: AHAN_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<SteelSettings>({}), "/ahan/settings") });

const loadingSchema = wireRecord<SteelLoading>({ id: entityId, status: z.string(), pricing: z.string() });

/** GET /ahan/loadings of one status filter (the open notes by default). */
export const loadingsQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(AHAN_LOADINGS_KEY, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(loadingSchema), "/ahan/loadings", { query }) });
};

import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { AHAN_BOARD_KEY } from "./shared";
import type { SteelBoardRow } from "./shared";
import type { CustomerRisk, SteelSettings } from "./RiskPage";
import { AHAN_RISK_KEY, AHAN_SETTINGS_KEY } from "./shared";

/** GET /ahan/board, kept as sent; the page reads its members. */
export const ahanBoardQuery = () => queryOptions({ queryKey: AHAN_BOARD_KEY, queryFn: () => apiRead(wireList(wireRecord<SteelBoardRow>({})), "/ahan/board") });

/** GET /ahan/risk, kept as sent; the page reads its members. */
export const ahanRiskQuery = () => queryOptions({ queryKey: AHAN_RISK_KEY, queryFn: () => apiRead(wireList(wireRecord<CustomerRisk>({})), "/ahan/risk") });

/** GET /ahan/settings, kept as sent; the page reads its members. */
export const ahanSettingsQuery = () => queryOptions({ queryKey: AHAN_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<SteelSettings>({}), "/ahan/settings") });

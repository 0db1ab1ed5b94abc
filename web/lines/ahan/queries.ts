import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { AHAN_BOARD_KEY } from "./shared";
import type { CustomerRisk, SteelBoardRow, SteelSettings } from "./shared";
import { AHAN_LOADINGS_KEY, AHAN_RISK_KEY, AHAN_SETTINGS_KEY } from "./shared";
import type { SteelLoading } from "./loadingNotes";

const steelBoardRowSchema = wireRecord<SteelBoardRow>({
  itemId: entityId,
  category: z.string(),
  name: z.string(),
  code: z.string(),
  pieceKg: quantityText,
  pieceUnit: z.string(),
  pricePerKg: rialText,
  previousPerKg: rialText.nullable(),
  changedAt: z.string().nullable(),
  pricePerPiece: rialText,
  pricePerTon: rialText,
  stockPieces: z.number(),
  stockKg: quantityText,
});

/** GET /ahan/board. */
export const ahanBoardQuery = () => queryOptions({ queryKey: AHAN_BOARD_KEY, queryFn: () => apiRead(wireList(steelBoardRowSchema), "/ahan/board") });

const customerRiskSchema = wireRecord<CustomerRisk>({
  person: wireRecord({ id: entityId, displayName: z.string(), mobile: z.string().nullable() }),
  level: z.enum(["low", "medium", "high", "blocked"]),
  levelLabel: z.string(),
  reasons: z.array(z.string()),
  balance: rialText,
  chequesInHand: rialText,
  exposure: rialText,
  ratio: z.number().nullable(),
  limit: rialText.nullable(),
  available: rialText.nullable(),
  bounced: z.number(),
  overdueDays: z.number().nullable(),
});

/** GET /ahan/risk. */
export const ahanRiskQuery = () => queryOptions({ queryKey: AHAN_RISK_KEY, queryFn: () => apiRead(wireList(customerRiskSchema), "/ahan/risk") });

const steelSettingsSchema = wireRecord<SteelSettings>({
  risk: wireRecord({ blockBounced: z.number(), blockOverdueDays: z.number(), includeCheques: z.boolean() }),
  cutFee: rialText,
});

/** GET /ahan/settings. */
export const ahanSettingsQuery = () => queryOptions({ queryKey: AHAN_SETTINGS_KEY, queryFn: () => apiRead(steelSettingsSchema, "/ahan/settings") });

const loadingSchema = wireRecord<SteelLoading>({ id: entityId, status: z.string(), pricing: z.string() });

/** GET /ahan/loadings of one status filter (the open notes by default). */
export const loadingsQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(AHAN_LOADINGS_KEY, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(loadingSchema), "/ahan/loadings", { query }) });
};

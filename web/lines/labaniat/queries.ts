import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";

export type ExpiryState = "expired" | "today" | "soon" | "ok" | "none";

/** A batch in stock with its expiry and whether it may still go back to its distributor. */
export interface ExpiryRow {
  batchId: string;
  itemId: string;
  item: string;
  batchNo: string;
  expiryDate?: IsoDate | null;
  daysLeft?: number | null;
  qty: number | string;
  supplierId: string;
  supplier?: string | null;
  state: ExpiryState;
  stateLabel: string;
  returnable: boolean;
}

export interface ExpirySettings {
  soonDays: number;
  returnWindowDays: number;
}

export interface ExpiryBoard {
  rows: ExpiryRow[];
  settings: ExpirySettings;
}

export const LABANIAT_EXPIRY_KEY = ["labaniat-expiry"] as const;
const expiryRowSchema = wireRecord<ExpiryRow>({
  batchId: entityId,
  itemId: entityId,
  item: z.string(),
  batchNo: z.string(),
  expiryDate: isoDateText.nullable().optional(),
  daysLeft: z.number().nullable().optional(),
  qty: quantityValue,
  supplierId: entityId,
  supplier: z.string().nullable().optional(),
  state: z.enum(["ok", "soon", "expired", "today", "none"]),
  stateLabel: z.string(),
  returnable: z.boolean(),
});

const expirySettingsSchema = wireRecord<ExpirySettings>({ soonDays: z.number(), returnWindowDays: z.number() });

const expiryBoardSchema = wireRecord<ExpiryBoard>({ rows: wireList(expiryRowSchema), settings: expirySettingsSchema });

export const labaniatExpiryQuery = () =>
  queryOptions({ queryKey: LABANIAT_EXPIRY_KEY, queryFn: () => apiRead(expiryBoardSchema, "/labaniat/expiry") });

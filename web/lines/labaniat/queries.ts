import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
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

/** Marks the expiry board stale after a write on it. */
export const expiryWritten = (qc: QueryClient) => invalidateAfterWrite(qc, LABANIAT_EXPIRY_KEY);

/** POST /labaniat/returns: batches of one distributor sent back on a return invoice; the answer numbers it. */
export const returnBatches = (body: { supplierId: string; lines: Array<{ itemId: string; batchNo: string; qty: number | string }> }) =>
  apiRequest<{ number: number | string }>("/labaniat/returns", { method: "POST", body });

/** POST /labaniat/write-off: a quantity of a batch written off, with the reason. */
export const writeOffBatch = (body: { itemId: string; batchNo: string; qty: string; reason: string }) =>
  apiRequest("/labaniat/write-off", { method: "POST", body });

/** PUT /labaniat/settings: how many days ahead a batch is "soon", and how long a distributor takes returns. */
export const saveExpirySettings = (body: { soonDays: number; returnWindowDays: number }) => apiRequest("/labaniat/settings", { method: "PUT", body });

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { rialText, wireRecord } from "@/framework/value/wire";
import type { CutPiece } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

export interface CutPlan {
  sheets: Array<{ pieces: Array<{ x: number; y: number; w: number; h: number }> }>;
  sheetW: number;
  sheetH: number;
  wastePct: number;
  edgeMeters: number;
  total: string;
}

/** The sheet, the saw and the labour prices the plans are made with. */
export interface CutListSettings {
  sheetW: number;
  sheetH: number;
  kerf: number;
  cutFeePerSheet: string;
  edgeLaborPerM: string;
}

export const CHOOB_SETTINGS_KEY = ["choob-settings"] as const;

const cutListSettingsSchema = wireRecord<CutListSettings>({
  sheetW: z.number(),
  sheetH: z.number(),
  kerf: z.number(),
  cutFeePerSheet: rialText,
  edgeLaborPerM: rialText,
});

/** GET /choob/settings. */
export const choobSettingsQuery = () => queryOptions({ queryKey: CHOOB_SETTINGS_KEY, queryFn: () => apiRead(cutListSettingsSchema, "/choob/settings") });

/** A cut job: the customer, the sheet item, the edge band item (null for none) and the pieces. */
export type CutJobBody = {
  personId: string | null;
  sheetItemId: string;
  edgeItemId: string | null;
  pieces: CutPiece[];
};

/** POST /choob/plan: the pieces laid out on sheets, with the waste, the edge band and the price; nothing is stored. */
export const planCutJob = (body: CutJobBody) => apiRequest<CutPlan>("/choob/plan", { method: "POST", body });

/** POST /choob/orders, sent with the settlement's payments under one key: the job sold as an invoice. */
export const cutOrderRequest = (body: CutJobBody) => ({ path: "/choob/orders", body });

/** POST /choob/orders as a quotation: nothing is paid and nothing leaves the store. */
export const quoteCutOrder = (body: CutJobBody) =>
  apiRequest<{ type: string; number: number }>("/choob/orders", { method: "POST", body: { ...body, mode: "quote" } });

/** The settings as sent: the sheet's size and the saw's kerf as numbers, the fees in whole rials. */
export interface CutListSettingsBody {
  sheetW: number;
  sheetH: number;
  kerf: number;
  cutFeePerSheet: string;
  edgeLaborPerM: string;
}

/** PUT /choob/settings: the sheet, the saw and the labour prices, whole. */
export async function saveCutListSettings(qc: QueryClient, body: CutListSettingsBody): Promise<void> {
  await apiRequest("/choob/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, CHOOB_SETTINGS_KEY);
}

/** `cutOrderRequest` settled, its payment lines under `payments`; `[]` and the dashboard go stale after it. */
export const cutOrderSettlement = (body: CutJobBody): SettlementWrite => ({ ...cutOrderRequest(body), member: "payments", invalidate: [] });

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { rialText, wireRecord } from "@/framework/value/wire";

/** One pane of a cutting order, as sent. */
export interface GlassPane {
  itemId: string;
  widthCm: number;
  heightCm: number;
  count: number;
  edge: boolean;
  temper: boolean;
}

export interface GlassQuote {
  area: number | string;
  edge: number | string;
  temper: number | string;
  total: string;
}

export interface GlassRates {
  minM2: number;
  edgePerM: string;
  temperPerM2: string;
  [member: string]: unknown;
}

export const SHISHE_SETTINGS_KEY = ["shishe-settings"] as const;
const glassRatesSchema = wireRecord<GlassRates>({ minM2: z.number(), edgePerM: rialText, temperPerM2: rialText });

export const shisheSettingsQuery = () =>
  queryOptions({ queryKey: SHISHE_SETTINGS_KEY, queryFn: () => apiRead(glassRatesSchema, "/shishe/settings") });

/** A cutting order: the customer and its panes. */
export interface GlassOrderBody {
  personId: string | number | null;
  panes: GlassPane[];
}

/** POST /shishe/quote: the order's price, nothing recorded. */
export const quoteGlassOrder = (body: GlassOrderBody) => apiRequest<GlassQuote>("/shishe/quote", { method: "POST", body });

/** POST /shishe/orders, settled: the order sold and invoiced. */
export const glassOrderRequest = (body: GlassOrderBody): MoneyRequest => ({ path: "/shishe/orders", body: { ...body } });

/** POST /shishe/orders with mode "quote": the order issued as a quotation (a pro-forma), nothing paid. */
export async function issueGlassQuotation(qc: QueryClient, body: GlassOrderBody): Promise<unknown> {
  const answer = await apiRequest("/shishe/orders", { method: "POST", body: { ...body, mode: "quote" } });
  await invalidateAfterWrite(qc);
  return answer;
}

/** PUT /shishe/settings: the rates the quotes are priced by. */
export async function saveGlassRates(qc: QueryClient, body: GlassRates): Promise<void> {
  await apiRequest("/shishe/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, SHISHE_SETTINGS_KEY);
}

/** `glassOrderRequest` settled, its payment lines under `payments`; `[]` and the dashboard go stale after it. */
export const glassOrderSettlement = (body: GlassOrderBody): SettlementWrite => ({ ...glassOrderRequest(body), member: "payments", invalidate: [] });

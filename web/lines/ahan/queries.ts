import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { SettlementWrite } from "@/shared/settlement";

/** The daily price board, shared by the board and the loading notes' section choices. */
export const AHAN_BOARD_KEY = ["ahan-board"] as const;
export const AHAN_LOADINGS_KEY = "ahan-loadings";
export const AHAN_RISK_KEY = ["ahan-risk"] as const;
export const AHAN_SETTINGS_KEY = ["ahan-settings"] as const;

/** One row of the daily price board. */
export interface SteelBoardRow {
  itemId: string;
  category: string;
  name: string;
  code: string;
  pieceKg: string;
  pieceUnit: string;
  pricePerKg: string;
  previousPerKg: string | null;
  changedAt: string | null;
  pricePerPiece: string;
  pricePerTon: string;
  stockPieces: number;
  stockKg: string;
}

export type RiskLevel = "low" | "medium" | "high" | "blocked";

export interface CustomerRisk {
  person: { id: string; displayName: string; mobile: string | null };
  level: RiskLevel;
  levelLabel: string;
  reasons: string[];
  balance: string;
  chequesInHand: string;
  exposure: string;
  ratio: number | null;
  limit: string | null;
  available: string | null;
  bounced: number;
  overdueDays: number | null;
}

export interface SteelSettings {
  risk: { blockBounced: number; blockOverdueDays: number; includeCheques: boolean };
  cutFee: string;
  [member: string]: unknown;
}

export type LoadingPricing = "weighed" | "theoretical";

export type LoadingStatus = "open" | "weighed-empty" | "loaded" | "invoiced" | "cancelled";

export type WeighStage = "tare" | "gross";

export interface SteelLoading {
  id: string;
  number: number;
  createdAt: string;
  person: { displayName: string };
  driver: string;
  plate: string;
  destination: string;
  lines: Array<{ id: string; name: string; pieces: number | string; actualKg: string | null }>;
  cuts: number;
  theoreticalKg: string;
  pricing: LoadingPricing;
  tareKg: string | null;
  grossKg: string | null;
  netKg: string | null;
  diffPercent: number | null;
  status: LoadingStatus;
  invoiceNumber: number | null;
}

/** What a write to a loading note makes stale. */
export const WRITE_KEYS = [[AHAN_LOADINGS_KEY], AHAN_BOARD_KEY];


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

/** POST /ahan/catalog: new sections become items on the board. Each entry is a section's `spec`, category and price per kilo, and its brand and code when given. */
export async function addSections(qc: QueryClient, entries: Record<string, unknown>[]): Promise<void> {
  await apiRequest("/ahan/catalog", { method: "POST", body: { entries } });
  await invalidateAfterWrite(qc, AHAN_BOARD_KEY);
}

/** The day's new prices per kilo, under the price list's title. */
export interface BoardPricesBody {
  title: string;
  rows: { itemId: string; pricePerKg: string }[];
}

/** POST /ahan/prices: the board's new prices; the answer counts the sections changed. */
export async function postBoardPrices(qc: QueryClient, body: BoardPricesBody): Promise<{ changed: number }> {
  const answer = await apiRequest<{ changed: number }>("/ahan/prices", { method: "POST", body });
  await invalidateAfterWrite(qc, AHAN_BOARD_KEY);
  return answer;
}

/** A weighing of a note's truck: empty (tare) or loaded (gross), the kilos as typed and folded. */
export interface WeighBody {
  stage: WeighStage;
  kg: string;
}

/** POST /ahan/loadings/{id}/weigh: the weighbridge's reading; after the gross weight the answer holds the net. */
export async function weighLoading(qc: QueryClient, id: string, body: WeighBody): Promise<{ netKg?: string | null } | null> {
  const answer = await apiRequest<{ netKg?: string | null } | null>(`/ahan/loadings/${id}/weigh`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** A new loading note: the customer, the sections and pieces, how it is priced, the truck and the extras. */
export interface NewLoadingBody {
  personId: string;
  lines: { itemId: string; pieces: string }[];
  pricing: LoadingPricing;
  driver: string;
  plate: string;
  phone: string;
  destination: string;
  cuts: number;
  freight: string | null;
}

/** POST /ahan/loadings: a loading note is opened. */
export async function createLoading(qc: QueryClient, body: NewLoadingBody): Promise<void> {
  await apiRequest("/ahan/loadings", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** POST /ahan/loadings/{id}/cancel: the note is cancelled. */
export async function cancelLoading(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/ahan/loadings/${id}/cancel`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** PUT /ahan/settings: the risk rules and the cutting fee, whole. */
export async function saveSteelSettings(qc: QueryClient, settings: SteelSettings): Promise<void> {
  await apiRequest("/ahan/settings", { method: "PUT", body: settings });
  await invalidateAfterWrite(qc, AHAN_RISK_KEY, AHAN_SETTINGS_KEY);
}

/** GET /ahan/loadings/{id}/preview: what the note's invoice will come to, by its weights or its sections. */
export const loadingInvoicePreview = (id: string) => apiRequest<{ total: string }>(`/ahan/loadings/${id}/preview`);

/** The note's invoice, settled with its payment lines. */
export const loadingInvoicePath = (id: string) => `/ahan/loadings/${id}/invoice`;

/** The loading invoiced, settled: the payment lines under `payments`; the loadings go stale after it. */
export const loadingInvoiceSettlement = (id: string): SettlementWrite => ({ path: loadingInvoicePath(id), body: {}, member: "payments", invalidate: WRITE_KEYS });

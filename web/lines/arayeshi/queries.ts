import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export type ComplianceStatus = "expired" | "no-irc" | "expiring" | "ok";

export interface CosmeticProduct {
  id: EntityId;
  name: string;
  code: string;
  brand: string;
  origin: string;
  irc: string | null;
  nearestExpiry: string | null;
  status: ComplianceStatus;
  statusLabel: string;
}

export interface ComplianceSettings {
  enforceIrc: boolean;
  soonDays: number;
}

export const PRODUCTS_KEY = ["arayeshi-compliance"] as const;
export const SETTINGS_KEY = ["arayeshi-settings"] as const;

/** A status the page has no tone for is drawn neutral, so any text is read. */
const productSchema = wireRecord<CosmeticProduct>({
  id: entityId,
  name: z.string(),
  code: z.string(),
  brand: z.string(),
  origin: z.string(),
  irc: z.string().nullable(),
  nearestExpiry: isoDateText.nullable(),
  status: z.string(),
  statusLabel: z.string(),
});

/** GET /arayeshi/compliance: each product's IRC, nearest expiry and status, those not to be sold first. */
export const productsQuery = () =>
  queryOptions({ queryKey: PRODUCTS_KEY, queryFn: () => apiRead(wireList(productSchema), "/arayeshi/compliance") });

/** GET /arayeshi/settings: the whole object is sent back on a change. */
export const complianceSettingsQuery = () =>
  queryOptions({
    queryKey: SETTINGS_KEY,
    queryFn: () => apiRead(wireRecord<ComplianceSettings>({ enforceIrc: z.boolean(), soonDays: z.number() }), "/arayeshi/settings"),
  });

/** PUT /arayeshi/settings: whether a product without an IRC code is refused, and how many days count as "expiring soon". */
export async function saveComplianceSettings(qc: QueryClient, body: ComplianceSettings): Promise<void> {
  await apiRequest("/arayeshi/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, SETTINGS_KEY);
}

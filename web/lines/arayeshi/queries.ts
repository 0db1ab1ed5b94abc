import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, wireList, wireRecord } from "@/framework/value/wire";
import type { ComplianceSettings, CosmeticProduct } from "./CompliancePage";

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

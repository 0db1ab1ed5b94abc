import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ComplianceSettings, CosmeticProduct } from "./CompliancePage";

export const PRODUCTS_KEY = ["arayeshi-compliance"] as const;
export const SETTINGS_KEY = ["arayeshi-settings"] as const;

/** GET /arayeshi/compliance, kept as sent; the page reads its members. */
export const productsQuery = () =>
  queryOptions({ queryKey: PRODUCTS_KEY, queryFn: () => apiRead(wireList(wireRecord<CosmeticProduct>({ id: entityId })), "/arayeshi/compliance") });

/** GET /arayeshi/settings: the whole object is sent back on a change. */
export const complianceSettingsQuery = () =>
  queryOptions({
    queryKey: SETTINGS_KEY,
    queryFn: () => apiRead(wireRecord<ComplianceSettings>({ enforceIrc: z.boolean(), soonDays: z.number() }), "/arayeshi/settings"),
  });

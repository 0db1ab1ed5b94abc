import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

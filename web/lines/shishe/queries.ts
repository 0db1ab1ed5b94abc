import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { rialText, wireRecord } from "@/framework/value/wire";
import type { GlassRates } from "./OrderPage";

export const SHISHE_SETTINGS_KEY = ["shishe-settings"] as const;
const glassRatesSchema = wireRecord<GlassRates>({ minM2: z.number(), edgePerM: rialText, temperPerM2: rialText });

export const shisheSettingsQuery = () =>
  queryOptions({ queryKey: SHISHE_SETTINGS_KEY, queryFn: () => apiRead(glassRatesSchema, "/shishe/settings") });

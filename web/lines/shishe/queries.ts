import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { GlassRates } from "./OrderPage";

export const SHISHE_SETTINGS_KEY = ["shishe-settings"] as const;
export const shisheSettingsQuery = () =>
  queryOptions({ queryKey: SHISHE_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<GlassRates>({}), "/shishe/settings") });

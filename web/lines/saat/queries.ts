import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { SaatSettings } from "./BatteryPage";

export const SAAT_SETTINGS_KEY = ["saat-settings"] as const;
export const saatSettingsQuery = () =>
  queryOptions({ queryKey: SAAT_SETTINGS_KEY, queryFn: () => apiRead(wireRecord<SaatSettings>({}), "/saat/settings") });

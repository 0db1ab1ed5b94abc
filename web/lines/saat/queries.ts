import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BatteryJob, SaatSettings } from "./BatteryPage";

export const SAAT_SETTINGS_KEY = ["saat-settings"] as const;
const saatSettingsSchema = wireRecord<SaatSettings>({ laborFee: rialText, batteryWarrantyMonths: z.number() });

export const saatSettingsQuery = () =>
  queryOptions({ queryKey: SAAT_SETTINGS_KEY, queryFn: () => apiRead(saatSettingsSchema, "/saat/settings") });

export const SAAT_HISTORY_KEY = "saat-history";
/** Every customer's battery history starts with this key. */
export const batteryHistoryKeys = { all: [SAAT_HISTORY_KEY] as const };

const batteryJobSchema = wireRecord<BatteryJob>({
  id: entityId,
  at: z.string(),
  watch: z.string(),
  battery: z.string(),
  kind: z.string(),
  warrantyUntil: isoDateText,
  inWarranty: z.boolean(),
});

/** A customer's battery replacements. */
export const batteryHistoryQuery = (personId: string | number | undefined) =>
  queryOptions({
    queryKey: [SAAT_HISTORY_KEY, personId],
    queryFn: () => apiRead(wireList(batteryJobSchema), `/saat/battery/${encodeURIComponent(String(personId))}`),
  });

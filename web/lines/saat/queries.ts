import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { SettlementWrite } from "@/shared/settlement";
import type { EntityId } from "@/shared/vocabulary";

export interface SaatSettings {
  laborFee: string;
  batteryWarrantyMonths: number;
}

export interface BatteryJob {
  id: string;
  at: string;
  watch: string;
  battery: string;
  kind: string;
  warrantyUntil: string;
  inWarranty: boolean;
}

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

/** POST /saat/battery/{id}/warranty: the battery is replaced under its warranty. */
export async function replaceUnderWarranty(jobId: string): Promise<void> {
  await apiRequest(`/saat/battery/${encodeURIComponent(jobId)}/warranty`, { method: "POST" });
}

/** After a warranty replacement, sent or refused: the history is read again (a refusal may follow another's change). */
export const batteryHistoryWritten = (qc: QueryClient) => invalidateAfterWrite(qc, batteryHistoryKeys.all);

/** A battery replaced, settled: the price under `payments`; the history goes stale after it. */
export const batteryReplacementSettlement = (personId: EntityId, watch: string, batteryItemId: EntityId): SettlementWrite => ({ path: "/saat/battery", body: { personId, watch, batteryItemId }, member: "payments", invalidate: [batteryHistoryKeys.all] });

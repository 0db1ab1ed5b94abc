import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { MoadianRecord, MoadianSettings } from "./MoadianPage";

const settingsSchema = wireRecord<MoadianSettings>({ mode: z.string(), memoryId: z.string().nullable(), autoSend: z.boolean() });
const recordListSchema = wireList(wireRecord<MoadianRecord>({ id: entityId, status: z.string() }));

/** The keys of the tax-system pages: `records` reaches every status filter. */
export const moadianKeys = {
  settings: ["moadian-settings"] as const,
  records: ["moadian-records"] as const,
};

export const moadianSettingsQuery = () =>
  queryOptions({ queryKey: moadianKeys.settings, queryFn: () => apiRead(settingsSchema, "/moadian/settings") });

/** The records sent to the tax system, all or those of one status ("" for all). */
export const moadianRecordsQuery = (status: string) =>
  queryOptions({
    queryKey: [...moadianKeys.records, status],
    queryFn: () => apiRead(recordListSchema, "/moadian/records", { query: { status: status || undefined } }),
  });

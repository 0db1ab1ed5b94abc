import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";

export interface MoadianSettings {
  mode: "mock" | "live";
  memoryId: string | null;
  autoSend: boolean;
  hasKey: boolean;
}

export type MoadianSubject = 1 | 2 | 3 | 4;

export interface MoadianRecord {
  id: string;
  invoice: { id: string; number: number | string; date: string; total: string } | null;
  subject: MoadianSubject;
  taxId: string | null;
  status: string;
  errors: { message: string }[] | null;
}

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

/** The body of PATCH /moadian/settings: the memory id and the private key only when given. */
export interface MoadianSettingsBody {
  mode: MoadianSettings["mode"];
  memoryId?: string;
  autoSend: boolean;
  privateKeyPem?: string;
}

/** PATCH /moadian/settings: the connection to the tax system; the settings are marked stale without waiting. */
export async function saveMoadianSettings(qc: QueryClient, body: MoadianSettingsBody): Promise<void> {
  await apiRequest("/moadian/settings", { method: "PATCH", body });
  void invalidateAfterWrite(qc, moadianKeys.settings);
}

/** What one pass over the queue did. */
export interface MoadianPass {
  sent: number;
  accepted: number;
  rejected: number;
}

/** POST /moadian/process: sends the queue and asks after what was sent; the records are marked stale without waiting. */
export async function processMoadianQueue(qc: QueryClient): Promise<MoadianPass> {
  const pass = await apiRequest<MoadianPass>("/moadian/process", { method: "POST" });
  void invalidateAfterWrite(qc, moadianKeys.records);
  return pass;
}

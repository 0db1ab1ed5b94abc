import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import type { ImportFile } from "./model";

export const IMPORT_FILES_KEY = ["import-files"] as const;
/** What a write to an import file makes stale. */
export const WRITES = [IMPORT_FILES_KEY];

/** A currency amount: decimal text of the foreign unit, to two places. */
const fxText = quantityText;

const importLineSchema = wireRecord<ImportFile["lines"][number]>({
  id: entityId,
  item: z.string(),
  qty: quantityValue,
  // The unit price in hundredths of the foreign unit.
  fxUnitX100: z.union([z.string().regex(/^\d+$/), z.number().int()]),
  fxTotal: fxText,
  landedCost: rialText.nullable(),
  unitCost: rialText.nullable(),
});

const importCostSchema = wireRecord<ImportFile["costs"][number]>({
  id: entityId,
  kindLabel: z.string(),
  description: z.string(),
  payee: z.string(),
  amount: rialText,
});

const importFileSchema = wireRecord<ImportFile>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  title: z.string(),
  supplier: z.string(),
  currency: z.string(),
  stage: z.enum(["proforma", "registered", "shipped", "arrived", "cleared"]),
  stageLabel: z.string(),
  proformaNo: z.string(),
  proformaRate: rialText,
  orderRegNo: z.string(),
  blNo: z.string(),
  cottageNo: z.string(),
  fxTotal: fxText,
  paidFx: fxText,
  paidRial: rialText,
  costTotal: rialText,
  landed: rialText,
  fxEffect: rialText,
  lines: wireList(importLineSchema),
  costs: wireList(importCostSchema),
});

/** GET /bazargani/files. */
export const importFilesQuery = () => queryOptions({ queryKey: IMPORT_FILES_KEY, queryFn: () => apiRead(wireList(importFileSchema), "/bazargani/files") });

const filePath = (id: string, action: string) => `/bazargani/files/${encodeURIComponent(id)}/${action}`;

/** POST /bazargani/files/{id}/advance: the file goes to its next stage, with the stage's reference (the bill of lading, …) when it asks one. */
export async function advanceImportFile(qc: QueryClient, id: string, body: { ref?: string }): Promise<void> {
  await apiRequest(filePath(id, "advance"), { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** A currency transfer paid in rials: the foreign amount as typed and folded, and the rial rate per unit. */
export const transferRequest = (id: string, body: { fx: string; rate: string }) => ({ path: filePath(id, "payments"), body });

/** A cost of the file: its kind, description, amount in whole rials, and the provider it is owed to (null when paid now). */
export type CostBody = { kind: string; description: string; amount: string; personId: string | null };

/** POST /bazargani/files/{id}/costs, sent with a key: paid now with payment lines, or owed to the provider without. */
export const costRequest = (id: string, body: CostBody): MoneyRequest => ({ path: filePath(id, "costs"), body });

/** After a payment or cost of a file: the files are stale. */
export const importFilesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

/** POST /bazargani/files/{id}/clear: the goods are cleared under the cottage number and enter the store at their landed cost. */
export async function clearImportFile(qc: QueryClient, id: string, cottageNo: string): Promise<void> {
  await apiRequest(filePath(id, "clear"), { method: "POST", body: { cottageNo } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** A new import file: its title, the foreign seller, the currency and proforma rate, the lines in the currency, and the proforma's number when given. */
export interface NewImportFileBody {
  title: string;
  supplierId: string;
  currency: string;
  proformaRate: string;
  lines: { itemId: string | undefined; qty: string; fxUnit: string }[];
  proformaNo?: string;
}

/** POST /bazargani/files: an import file is opened. */
export async function createImportFile(qc: QueryClient, body: NewImportFileBody): Promise<void> {
  await apiRequest("/bazargani/files", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** `transferRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const transferSettlement = (id: string, body: { fx: string; rate: string }): SettlementWrite => ({ ...transferRequest(id, body), member: "payments", invalidate: WRITES });

/** A cost of the file paid now, settled: the payment lines under `payments`; the files go stale after it. */
export const costSettlement = (id: string, body: CostBody): SettlementWrite => ({ ...costRequest(id, body), member: "payments", invalidate: WRITES });

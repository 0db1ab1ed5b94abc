import type { QueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { RowRecord } from "@/shared/spreadsheet/read";
import { downloadAuthenticated } from "@/shared/spreadsheet/download";

/** What can be brought in from a file, and its name. */
export const IMPORT_KINDS = [
  ["items", "کالاها و خدمات"],
  ["persons", "اشخاص"],
  ["opening-stock", "موجودی اول دوره انبار"],
  ["person-balances", "مانده اول دوره اشخاص"],
  ["cheques", "چک‌های در جریان اول دوره"],
  ["account-balances", "مانده حساب‌ها (تراز افتتاحیه)"],
] as const;
export type ImportKind = (typeof IMPORT_KINDS)[number][0];

export interface ImportResult {
  total: number;
  ok: number;
  errors: { row: number | string; message: string }[];
  created?: number;
}

/**
 * POST /import/{kind}: the file's rows checked (`dryRun`) or brought in;
 * answers how many rows read, how many were made, and each refused row.
 */
export const runImport = (kind: ImportKind, body: { rows: RowRecord[]; dryRun: boolean }) =>
  apiRequest<ImportResult>(`/import/${kind}`, { method: "POST", body });

/** After a file was brought in: what it made may be on any list, and on the dashboard. */
export const importWritten = (qc: QueryClient) => invalidateAfterWrite(qc);

/** GET /import/{kind}/template: the empty spreadsheet of one kind, saved as `kelvaro-{kind}.xlsx`. */
export function downloadImportTemplate(kind: ImportKind): Promise<void> {
  return downloadAuthenticated(`/import/${kind}/template`, `kelvaro-${kind}.xlsx`);
}

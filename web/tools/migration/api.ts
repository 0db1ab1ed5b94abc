import type { QueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { SheetRows } from "@/shared/spreadsheet/read";
import { downloadAuthenticated } from "@/shared/spreadsheet/download";
import type { MigrationAnalysis, MigrationKind } from "./config";

/** One line of the reconciliation: a figure in the source file, here, and their difference. */
export interface ReconciliationRow { key: string; label: string; source: string | null; kelvaro: string | null; diff: string | null; note: string }
export interface MigrationRunResult {
  dryRun: boolean; done: boolean;
  errors: { label: string; origin: string; message: string }[];
  warnings: string[];
  counts: Record<string, number>;
  createdUnits: string[];
  reconciliation: ReconciliationRow[];
}

/**
 * POST /migration/analyze: the sheets read for what they hold (the source
 * program when not named, each sheet's kind and columns, the trial balance's
 * headings). Nothing is recorded.
 */
export const analyzeSheets = (body: { sheets: SheetRows[]; source?: string }) =>
  apiRequest<MigrationAnalysis>("/migration/analyze", { method: "POST", body });

/** What a migration run sends: the sheets, how each is read, the amounts' unit and sign, and the headings' accounts. */
export interface MigrationRunBody {
  sheets: SheetRows[];
  source: string;
  dryRun: boolean;
  amountUnit: string;
  positiveIs: string;
  plans: { sheet: string; entity: MigrationKind | null; columns: Record<string, string | null> }[];
  accountMap: Record<string, string>;
}

/** POST /migration/run: checks (`dryRun`) or records everything at once; answers the counts, errors and reconciliation. */
export const runMigration = (body: MigrationRunBody) => apiRequest<MigrationRunResult>("/migration/run", { method: "POST", body });

/** After a migration was recorded: what it made may be on any list, and on the dashboard. */
export const migrationWritten = (qc: QueryClient) => invalidateAfterWrite(qc);

/** GET /import/workbook-template: the one workbook every sheet of a move goes in, saved as `kelvaro-import.xlsx`. */
export function downloadWorkbookTemplate(): Promise<void> {
  return downloadAuthenticated("/import/workbook-template", "kelvaro-import.xlsx");
}

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { downloadAuthenticated } from "@/shared/spreadsheet/download";
import { wireList, wireRecord } from "@/framework/value/wire";
import { queryString, REPORT_CATALOG_KEY, type ReportDef, type ReportResult } from "./reports";

const catalogSchema = wireList(wireRecord<ReportDef>({ key: z.string(), title: z.string(), group: z.string(), params: z.array(z.string()) }));
const resultSchema = wireRecord<ReportResult>({
  columns: z.array(z.object({ key: z.string() }).passthrough()),
  rows: z.array(z.record(z.unknown())),
});

/** The keys of the report catalogue and its runs (`runs` reaches every run). */
export const reportKeys = {
  catalog: REPORT_CATALOG_KEY,
  runs: ["report"] as const,
  run: (key: string, query: Record<string, string | number>) => ["report", key, query] as const,
};

/** The reports the service offers. */
export const reportCatalogQuery = () => queryOptions({ queryKey: reportKeys.catalog, queryFn: () => apiRead(catalogSchema, "/reports") });

/** One run of a catalogue report with its query members. */
export const reportRunQuery = (key: string, query: Record<string, string | number>) =>
  queryOptions({
    queryKey: reportKeys.run(key, query),
    queryFn: () => apiRead(resultSchema, `/reports/run/${encodeURIComponent(key)}`, { query }),
  });

/** GET /reports/run/{key}/xlsx: one run of a report as a spreadsheet, saved as `{key}.xlsx`. */
export function downloadReportXlsx(key: string, query: Record<string, string | number>): Promise<void> {
  return downloadAuthenticated(`/reports/run/${encodeURIComponent(key)}/xlsx${queryString(query)}`, `${key}.xlsx`);
}

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireRecord } from "@/framework/value/wire";
import { fiscalYearReport } from "@/shared/account-lookups";
import { wireList } from "@/framework/value/wire";
import type { BudgetListEntry, BudgetReport } from "./model";

const reportSchema = wireRecord<BudgetReport>({
  budget: z.object({ id: entityId, name: z.string() }).passthrough(),
  lines: z.array(z.object({ accountId: entityId, budget: rialText, actual: rialText }).passthrough()),
});

/** The budgets of the fiscal year. */
export const budgetList = fiscalYearReport("budgets", "/finance/budgets", wireList(wireRecord<BudgetListEntry>({ id: entityId, name: z.string() })));

/** The keys of the budgets: `list` is the fiscal-year list's family, `reports` every budget's report. */
export const budgetKeys = {
  list: [budgetList.name] as const,
  reports: ["budget-report"] as const,
  report: (id: string) => ["budget-report", id] as const,
};

/** One budget compared with the books. */
export const budgetReportQuery = (id: string) =>
  queryOptions({
    queryKey: budgetKeys.report(id),
    queryFn: () => apiRead(reportSchema, `/finance/budgets/${encodeURIComponent(id)}/report`),
  });

/** The body of POST /finance/budgets and PUT /finance/budgets/{id}: twelve monthly amounts per account, as rial text. */
export interface BudgetBody {
  name: string;
  costCenterId: string | null;
  projectId: string | null;
  notes: string;
  fiscalYearId: string | null;
  lines: { accountId: string; amounts: string[] }[];
}

/**
 * POST /finance/budgets (a new budget) or PUT /finance/budgets/{id}: saves
 * the budget and answers its id. The list and every report are marked stale
 * without waiting.
 */
export async function saveBudget(qc: QueryClient, id: string | null, body: BudgetBody): Promise<{ id: string }> {
  const saved = id
    ? await apiRequest<{ id: string }>(`/finance/budgets/${encodeURIComponent(id)}`, { method: "PUT", body })
    : await apiRequest<{ id: string }>("/finance/budgets", { method: "POST", body });
  void invalidateAfterWrite(qc, budgetKeys.list, budgetKeys.reports);
  return saved;
}

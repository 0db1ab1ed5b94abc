import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { fiscalYearReport } from "@/shared/account-lookups";
import { rialText, wireRecord } from "@/framework/value/wire";
import type { CashFlowReport } from "./CashFlowPage";
import type { FinancialStatements } from "./StatementsPage";
import type { GroupOverview } from "./GroupPage";

const overviewSchema = wireRecord<GroupOverview>({
  companies: z.array(z.object({ tenantId: z.string(), name: z.string() }).passthrough()),
  missingFiscalYear: z.array(z.string()),
  consolidated: z.object({}).passthrough().nullable(),
});

/** The keys of the group overview (`all` reaches every date). */
export const groupKeys = { all: ["group"] as const, overview: (to: string) => ["group", to] as const };

/** Every business of the user up to a day, and the consolidated statements. */
export const groupOverviewQuery = (to: string) =>
  queryOptions({ queryKey: groupKeys.overview(to), queryFn: () => apiRead(overviewSchema, "/group/overview", { query: { to } }) });

/** The income statement and balance sheet of the fiscal year over a period. */
export const statementsReport = fiscalYearReport(
  "statements",
  "/reports/statements",
  wireRecord<FinancialStatements>({
    incomeStatement: z.object({ sections: z.array(z.object({ key: z.string() }).passthrough()) }).passthrough(),
    balanceSheet: z.object({}).passthrough(),
  }),
);

/** The cash flow of the fiscal year over a period. */
export const cashFlowReport = fiscalYearReport(
  "cash-flow",
  "/reports/cash-flow",
  wireRecord<CashFlowReport>({
    openingCash: rialText,
    sections: z.array(z.object({ key: z.string(), title: z.string(), rows: z.array(z.object({}).passthrough()) }).passthrough()),
    netChange: rialText,
    closingCash: rialText,
  }),
);

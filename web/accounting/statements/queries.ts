import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CashFlowReport } from "./CashFlowPage";
import type { FinancialStatements } from "./StatementsPage";
import type { GroupOverview } from "./GroupPage";
import type { StatementSection } from "./StatementParts";

const sectionSchema = wireRecord<StatementSection>({
  key: z.string(),
  title: z.string(),
  rows: wireList(wireRecord<StatementSection["rows"][number]>({ accountId: entityId.optional(), name: z.string(), amount: rialText })),
  total: rialText,
});

const balanceSheetSchema = wireRecord<FinancialStatements["balanceSheet"]>({
  assets: wireList(sectionSchema),
  liabilities: wireList(sectionSchema),
  equity: sectionSchema,
  totalAssets: rialText,
  totalLiabilitiesEquity: rialText,
  balanced: z.boolean(),
});

/** The group's statements, null when fewer than two businesses take part. */
const consolidatedSchema = wireRecord<NonNullable<GroupOverview["consolidated"]>>({
  income: wireRecord({ sections: wireList(sectionSchema), netProfit: rialText }),
  balance: wireRecord({
    assets: wireList(sectionSchema),
    liabilities: wireList(sectionSchema),
    equity: sectionSchema,
    totalAssets: rialText,
    totalLiabilitiesEquity: rialText,
  }),
}).nullable();

const cashFlowSectionSchema = wireRecord<CashFlowReport["sections"][number]>({
  key: z.string(),
  title: z.string(),
  rows: wireList(wireRecord({ name: z.string(), amount: rialText })),
  net: rialText,
});

const overviewSchema = wireRecord<GroupOverview>({
  companies: z.array(z.object({ tenantId: z.string(), name: z.string() }).passthrough()),
  missingFiscalYear: z.array(z.string()),
  consolidated: consolidatedSchema,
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
    incomeStatement: wireRecord<FinancialStatements["incomeStatement"]>({
      sections: wireList(sectionSchema),
      grossProfit: rialText,
      operatingProfit: rialText,
      netProfit: rialText,
    }),
    balanceSheet: balanceSheetSchema,
  }),
);

/** The cash flow of the fiscal year over a period. */
export const cashFlowReport = fiscalYearReport(
  "cash-flow",
  "/reports/cash-flow",
  wireRecord<CashFlowReport>({
    openingCash: rialText,
    sections: wireList(cashFlowSectionSchema),
    netChange: rialText,
    closingCash: rialText,
  }),
);

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

export interface FinancialStatements {
  incomeStatement: {
    /** The first two come before the gross profit, the third before the operating profit. */
    sections: StatementSection[];
    grossProfit: string;
    operatingProfit: string;
    netProfit: string;
  };
  balanceSheet: {
    assets: StatementSection[];
    liabilities: StatementSection[];
    equity: StatementSection;
    totalAssets: string;
    totalLiabilitiesEquity: string;
    balanced: boolean;
  };
}

export interface GroupOverview {
  companies: {
    tenantId: string;
    name: string;
    fiscalYear: string;
    revenue: string;
    netProfit: string;
    cash: string;
    receivables: string;
    payables: string;
    totalAssets: string;
  }[];
  missingFiscalYear: string[];
  consolidated: null | {
    income: { sections: StatementSection[]; netProfit: string };
    balance: {
      assets: StatementSection[];
      liabilities: StatementSection[];
      equity: StatementSection;
      totalAssets: string;
      totalLiabilitiesEquity: string;
    };
  };
  eliminations: { aName: string; bName: string; receivable: string; payable: string; eliminated: string; difference: string }[];
  intercompanySales: { fromName: string; toName: string; amount: string }[];
}

export interface CashFlowReport {
  openingCash: string;
  sections: { key: string; title: string; rows: { name: string; amount: string }[]; net: string }[];
  netChange: string;
  closingCash: string;
}

/** A block of a statement. Amounts are signed. */
export interface StatementSection {
  key: string;
  title: string;
  rows: { accountId?: string; name: string; amount: string }[];
  total: string;
}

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

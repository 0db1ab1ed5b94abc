import { z } from "zod";
import { fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LedgerReport, LedgerRow } from "./LedgerPage";
import type { TrialBalanceReport } from "./TrialBalancePage";

const amounts = z.record(z.unknown());

/** The trial balance of the fiscal year, by level and number of columns. */
export const trialBalanceReport = fiscalYearReport(
  "trial",
  "/accounting/reports/trial-balance",
  wireRecord<TrialBalanceReport>({
    columns: z.array(z.string()),
    rows: z.array(z.object({ accountId: entityId, code: z.string(), name: z.string() }).passthrough()),
    totals: amounts,
  }),
);

const ledgerRowSchema = wireRecord<LedgerRow>({
  id: entityId,
  voucher: wireRecord({ id: entityId, number: z.number(), date: z.string(), description: z.string() }),
  account: wireRecord({ code: z.string(), name: z.string() }),
  detail: wireRecord({ name: z.string() }).nullable(),
  description: z.string(),
  debit: rialText,
  credit: rialText,
  balance: rialText,
});

/** The ledger of one account or subsidiary entry over the fiscal year. */
export const ledgerReport = fiscalYearReport(
  "ledger",
  "/accounting/reports/ledger",
  wireRecord<LedgerReport>({
    opening: z.object({ balance: rialText }).passthrough(),
    rows: wireList(ledgerRowSchema),
    totals: amounts,
    closing: z.object({ balance: rialText }).passthrough(),
  }),
);

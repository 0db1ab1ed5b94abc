export { LedgerPage, ledgerCsvRows, LEDGER_CSV_HEADER } from "./LedgerPage";
export { TrialBalancePage, TRIAL_COLUMN_LABELS, trialBalanced, trialCsvRows } from "./TrialBalancePage";
export type { LedgerReport, LedgerRow, TrialBalanceColumn, TrialBalanceReport } from "./queries";

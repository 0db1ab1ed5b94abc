export { LedgerPage, ledgerCsvRows, LEDGER_CSV_HEADER, type LedgerReport, type LedgerRow } from "./LedgerPage";
export {
  TrialBalancePage,
  TRIAL_COLUMN_LABELS,
  trialBalanced,
  trialCsvRows,
  type TrialBalanceColumn,
  type TrialBalanceReport,
} from "./TrialBalancePage";

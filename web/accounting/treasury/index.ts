export {
  PayoutSourcePicker,
  EMPTY_PAYOUT,
  isPayoutComplete,
  payoutFields,
  type PayoutSource,
  type PayoutFields,
  type PayoutSourcePickerProps,
} from "@/shared/treasury/payout";
export { placeOptions, decodePlace, placeIds, type PlaceOption, type PlaceOptionsConfig, type Place } from "./places";
export { AccountsPage, balanceOf, bankBody, TREASURY_BALANCES_KEY, TREASURY_PLACE_KEYS } from "./AccountsPage";
export { TransactionsPage, TREASURY_TXNS_KEY } from "./TransactionsPage";
export {
  TXN_TYPES,
  TXN_TYPE_LABELS,
  TXN_TYPE_STATUS,
  readAmountField,
  transferLine,
  methodColumn,
  type TreasuryTxnType,
  type TreasuryTxn,
  type TreasuryTxnRow,
  type TransferLine,
} from "./transactions";
export { ChequesPage, CHEQUES_KEY } from "./ChequesPage";
export {
  CHEQUE_STATUS,
  CHEQUE_ACTIONS,
  OPEN_CHEQUES,
  chequeActions,
  chequeDestination,
  isPastDue,
  type Cheque,
  type ChequeStatus,
  type ChequeDirection,
  type ChequeAction,
  type ChequeActionEntry,
} from "./cheques";
export { ShiftsPage, shiftDifference, SHIFT_CURRENT_KEY, SHIFTS_KEY } from "./ShiftsPage";
export { PettyPage, PETTY_CLAIMS_KEY } from "./PettyPage";
export {
  PETTY_CLAIM_STATUS,
  PETTY_ROW_NEEDS_ACCOUNT,
  EMPTY_PETTY_ROW,
  pettyTotal,
  pettyProblem,
  pettyClaimBody,
  rowsOfClaim,
  type PettyClaim,
  type PettyClaimLine,
  type PettyClaimStatus,
  type PettyClaimBody,
  type PettyRow,
} from "./petty";
export { ReconcilePage, RECONCILE_KEY, RECONCILE_AI_KEY } from "./ReconcilePage";
export { parseStatementText, type StatementLine } from "./statement";
export {
  PaymentLinksPage,
  PAYMENT_LINK_SOURCE_LABELS,
  PAYMENT_LINK_STATUS,
  PAYMENT_CONFIG_KEY,
  PAYMENT_LINKS_KEY,
} from "./PaymentLinksPage";
export type {
  CashShift,
  MatchSuggestion,
  PaymentConfig,
  PaymentLink,
  PaymentLinkSource,
  ReconcileView,
  ShiftReport,
  TreasuryBalance,
} from "./queries";

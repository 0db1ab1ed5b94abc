export {
  useTreasuryAccounts,
  bankAccountLabel,
  firstActive,
  type PaymentLinkRequest,
  CASHBOXES_KEY,
  BANKS_KEY,
  POS_TERMINALS_KEY,
  type CashBox,
  type BankAccount,
  type PosTerminal,
  type TreasuryAccounts,
} from "./treasury";
export { TreasuryFailure } from "./TreasuryFailure";
export { treasuryPlaceKeys, cashBoxesQuery, bankAccountsQuery, posTerminalsQuery } from "./queries";

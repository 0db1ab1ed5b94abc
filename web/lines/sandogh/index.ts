export {
  FundPage,
  FUND_STATE_KEY,
  depositDue,
  installmentDue,
  loanFee,
  pendingDraw,
  type LoanFundState,
  type LoanFundMember,
  type LoanDraw,
} from "./FundPage";

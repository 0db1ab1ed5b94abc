export { LazySettleAndPost, SettlementDialog } from "./LazySettlementDialog";
export type { SettlementDialogProps } from "./SettlementDialog";
export {
  CREDIT_NEEDS_CUSTOMER,
  serializePayments,
  settlementSums,
  canConfirmSettlement,
  isLineComplete,
  SETTLEMENT_METHODS,
  type PaymentLine,
  type ChequeInfo,
  type InstallmentPlan,
  type SerializedPayment,
  type SettlementMethod,
  type SettlementSums,
} from "./payments";
export {
  useMoneySubmission,
  sendKeyed,
  newOpId,
  requestFingerprint,
  type KeyedRequest,
  type MoneyRequest,
  type MoneySubmission,
  type OpId,
} from "./useMoneySubmission";
export {
  useSettlementSubmit,
  type SettlementSubmit,
  type SettlementSubmitOptions,
} from "./useSettlementSubmit";
export { SettleAndPost, type SettleAndPostProps } from "./SettleAndPost";
export { useQuotedSale, type QuotedSale, type QuotedSaleOptions } from "./useQuotedSale";
export { useDeliveryStep, deliveryNotice, type DeliveryStep, type DeliveryTarget } from "./useDeliveryStep";
export { SettleFormDialog, type SettleFormDialogProps, type FormSettlement } from "./SettleFormDialog";
export { settleWrite, unsettledRequest, type PaymentMember, type SettlementWrite } from "./write";

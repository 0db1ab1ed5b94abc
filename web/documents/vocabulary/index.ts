export {
  INVOICE_TYPE_LABELS,
  INVOICE_STATUS,
  TAX_STATUS,
  PAYMENT_METHOD_LABELS,
  isSalesSide,
  docSide,
  writePermission,
  type DocSide,
  publicInvoiceUrl,
  type BadgeTone,
  type InvoiceType,
  type InvoiceStatus,
  type TaxStatus,
  type PaymentMethod,
  type StatusLabel,
} from "./vocabulary";
export type {
  EntityId,
  RialText,
  QuantityText,
  IsoDateText,
  Invoice,
  InvoiceLine,
  InvoiceParty,
  InvoiceItem,
  InvoiceCharge,
  InvoiceSettlement,
  InvoiceInstallment,
  FulfillmentStatus,
} from "./invoice";
export { invoiceSchema, invoiceLineSchema, invoiceTypeSchema, savedDraftSchema, type SavedDraft } from "./schemas";
export { invoiceKey, invoiceKeys, invoiceQuery } from "./queries";

import type { InvoiceStatus, InvoiceType, PaymentMethod, TaxStatus } from "./vocabulary";

/** Identifier of a record of the service. */
export type EntityId = string;
/** Money on the wire: a whole number of rials as decimal text, "-" allowed. */
export type RialText = string;
/** A quantity on the wire: decimal text. */
export type QuantityText = string;
/** A calendar day yyyy-mm-dd; only the first ten characters are read. */
export type IsoDateText = string;

export interface InvoiceParty {
  id: EntityId;
  displayName: string;
  mobile?: string | null;
  economicCode?: string | null;
  nationalId?: string | null;
  address?: string | null;
  postalCode?: string | null;
}

export interface InvoiceItem {
  id: EntityId;
  code: string;
  name: string;
  baseUnitId: EntityId | null;
  tracking: string;
  hasExpiry: boolean;
  taxId: string | null;
  [member: string]: unknown;
}

export interface InvoiceLine {
  id: EntityId;
  row: number;
  /** The goods or service; null for a free-text line. Read `item?.id`. */
  item: InvoiceItem | null;
  description: string;
  unitId: EntityId | null;
  unitName: string;
  qty: QuantityText;
  unitPrice: RialText;
  discount: RialText;
  taxAmount: RialText;
  lineTotal: RialText;
  serials: string[];
  batchNo: string | null;
  refLineId: EntityId | null;
}

export interface InvoiceCharge {
  description: string;
  amount: RialText;
}

export interface InvoiceSettlement {
  id: EntityId;
  /** "void" when reversed. */
  status: string;
  lines: { method: PaymentMethod; amount: RialText }[];
}

export interface InvoiceInstallment {
  id: EntityId;
  dueDate: IsoDateText;
  amount: RialText;
  paidAmount: RialText;
  /** "paid" when settled in full. */
  status: string;
}

/** Shipping state of an online order; its values belong to the online-orders pages. */
export type FulfillmentStatus = string;

/** A document as GET /invoices/{id} and the document actions return it. */
export interface Invoice {
  id: EntityId;
  type: InvoiceType;
  status: InvoiceStatus;
  number: number;
  date: IsoDateText;
  dueDate: IsoDateText | null;
  personId: EntityId | null;
  person: InvoiceParty | null;
  warehouseId: EntityId | null;
  refInvoiceId: EntityId | null;
  discount: RialText;
  notes: string;
  charges: InvoiceCharge[];
  lines: InvoiceLine[];
  subtotal: RialText;
  lineDiscount: RialText;
  taxTotal: RialText;
  chargesTotal: RialText;
  total: RialText;
  paidAmount: RialText;
  profit?: RialText;
  payments?: InvoiceSettlement[];
  installments: InvoiceInstallment[];
  voucherId: EntityId | null;
  publicToken: string | null;
  taxStatus: TaxStatus | null;
  channel: string | null;
  externalRef: string | null;
  fulfillment: FulfillmentStatus | null;
  trackingCode: string | null;
}

import { z } from "zod";
import { entityId, isoDateText, quantityText, rialText, wireRecord } from "@/framework/value/wire";
import type { Invoice, InvoiceItem, InvoiceLine, InvoiceParty } from "./invoice";
import { INVOICE_TYPE_LABELS, type InvoiceType } from "./vocabulary";

const text = z.string();
const optionalText = text.nullable().optional();

/** The kinds of document the program knows; any other kind is not a document it can show. */
export const invoiceTypeSchema = z.enum(Object.keys(INVOICE_TYPE_LABELS) as [InvoiceType, ...InvoiceType[]]);

const partySchema = wireRecord<InvoiceParty>({
  id: entityId,
  displayName: text,
  mobile: optionalText,
  economicCode: optionalText,
  nationalId: optionalText,
  address: optionalText,
  postalCode: optionalText,
});

const lineItemSchema = wireRecord<InvoiceItem>({
  id: entityId,
  code: text,
  name: text,
  baseUnitId: entityId.nullable().optional(),
  tracking: optionalText,
  hasExpiry: z.boolean().optional(),
  taxId: optionalText,
});

/** A line of a document; `item` is null for a free-text line. */
export const invoiceLineSchema = wireRecord<InvoiceLine>({
  id: entityId,
  row: z.number(),
  item: lineItemSchema.nullable(),
  description: text,
  unitId: entityId.nullable(),
  unitName: text,
  qty: quantityText,
  unitPrice: rialText,
  discount: rialText,
  taxAmount: rialText,
  lineTotal: rialText,
  serials: z.array(text),
  batchNo: text.nullable(),
  refLineId: entityId.nullable(),
});

const chargeSchema = z.object({ description: text, amount: rialText }).passthrough();
const settlementSchema = z
  .object({ id: entityId, status: text, lines: z.array(z.object({ method: text, amount: rialText }).passthrough()) })
  .passthrough();
const installmentSchema = z
  .object({ id: entityId, dueDate: isoDateText, amount: rialText, paidAmount: rialText, status: text })
  .passthrough();

/** A document as GET /invoices/{id} and the document actions return it. */
export const invoiceSchema = wireRecord<Invoice>({
  id: entityId,
  type: invoiceTypeSchema,
  status: text,
  number: z.number(),
  date: isoDateText,
  dueDate: isoDateText.nullable(),
  personId: entityId.nullable(),
  person: partySchema.nullable(),
  warehouseId: entityId.nullable(),
  refInvoiceId: entityId.nullable(),
  discount: rialText,
  notes: text,
  charges: z.array(chargeSchema),
  lines: z.array(invoiceLineSchema),
  subtotal: rialText,
  lineDiscount: rialText,
  taxTotal: rialText,
  chargesTotal: rialText,
  total: rialText,
  paidAmount: rialText,
  profit: rialText.optional(),
  payments: z.array(settlementSchema).optional(),
  installments: z.array(installmentSchema),
  voucherId: entityId.nullable(),
  publicToken: text.nullable(),
  taxStatus: text.nullable(),
  channel: text.nullable(),
  externalRef: text.nullable(),
  fulfillment: text.nullable(),
  trackingCode: text.nullable(),
});

/** The answer of a draft's save (POST /invoices, PATCH /invoices/{id}): the document, of which its id and number are read. */
export const savedDraftSchema = z.object({ id: entityId, number: z.number() }).passthrough();
export type SavedDraft = z.infer<typeof savedDraftSchema>;

import { z } from "zod";
import { entityId, quantityText, quantityValue, rialText, wireRecord } from "@/framework/value/wire";
import { invoiceTypeSchema, type Invoice } from "@/shared/vocabulary";
import type { PosItem } from "./cart";

const optionalText = z.string().nullable().optional();
const optionalFlag = z.boolean().nullable().optional();
/** Money the cart computes with: rials as decimal text (a plain whole number is read too). */
const amount = z.union([rialText, z.number().int()]);

/**
 * An item as the cart reads it. Its name and id are needed to sell it; the
 * price, units and quantities the totals compute with are checked when present.
 */
export const posItemSchema = wireRecord<PosItem>({
  id: entityId,
  name: z.string(),
  code: optionalText,
  salePrice: amount.nullable().optional(),
  categoryId: optionalText,
  trackInventory: optionalFlag,
  tracking: optionalText,
  units: z
    .array(z.object({ unitId: entityId, factor: quantityValue, salePrice: amount.nullable().optional() }).passthrough())
    .nullable()
    .optional(),
  vatExempt: optionalFlag,
  vatRateBp: z.number().nullable().optional(),
  stockQty: quantityValue.nullable().optional(),
});

/** GET /items/barcode/{code}: the item and the unit the code stands for. */
export const barcodeAnswerSchema = z.object({ item: posItemSchema, unitId: optionalText }).passthrough();

/** GET /x/weighted/scan/{code}: the item and the weighed quantity. */
export const weighedLabelSchema = z.object({ item: posItemSchema, qty: quantityValue }).passthrough();

/** GET /items for the tiles: {items}. */
export const tilesSchema = z.object({ items: z.array(posItemSchema) }).passthrough();

/** GET /treasury/shifts/current: the open shift with its number, or nothing. */
export const currentShiftSchema = z
  .object({ number: z.union([z.number(), z.string()]) })
  .passthrough()
  .nullable()
  .optional()
  .transform((shift) => shift ?? null);

/** GET /tax/rates: the first rate's `rateBp` is read. */
export const taxRatesSchema = z.array(z.object({ rateBp: z.union([z.number(), z.string().regex(/^\d+$/)]) }).passthrough());

/** What the page and the receipt read of the invoice POST /invoices/quick answers with. */
export type QuickSaleInvoice = Pick<
  Invoice,
  "id" | "type" | "number" | "person" | "lineDiscount" | "discount" | "taxTotal" | "total" | "paidAmount"
> & { lines: Pick<Invoice["lines"][number], "description" | "qty" | "unitPrice" | "lineTotal">[] };

export const quickSaleAnswerSchema = wireRecord<QuickSaleInvoice>({
  id: entityId,
  type: invoiceTypeSchema,
  number: z.number(),
  person: z.object({ displayName: z.string() }).passthrough().nullable().optional(),
  lines: z.array(
    z.object({ description: z.string(), qty: quantityText, unitPrice: rialText, lineTotal: rialText }).passthrough(),
  ),
  lineDiscount: rialText,
  discount: rialText,
  taxTotal: rialText,
  total: rialText,
  paidAmount: rialText,
});

"use client";

import { z } from "zod";
import { datedText, numberOrText, quantityText, rialText } from "@/frame/api/answerShapes";
import { Button } from "@/frame/ui";
import type { Invoice } from "@/shared/vocabulary";
import { InvoicePrintView, type PrintBusiness } from "@/documents/print";
import { linkPath, plainRead, PublicPage, PublicQuery, useLinkParams } from "@/tools/public";

const optionalText = z.string().nullish();

/**
 * GET /public/invoices/{t}/{k}: the invoice with its business, as the printed
 * A4 invoice reads them (members it does not print are not kept).
 */
export const publicInvoiceSchema = z.object({
  type: z.string(),
  number: numberOrText,
  date: datedText,
  person: z
    .object({
      displayName: z.string(),
      economicCode: optionalText,
      nationalId: optionalText,
      address: optionalText,
      postalCode: optionalText,
    })
    .nullish(),
  lines: z.array(
    z.object({
      id: numberOrText,
      row: numberOrText,
      item: z.object({ taxId: optionalText }).nullish(),
      description: z.string(),
      unitName: z.string(),
      qty: quantityText,
      unitPrice: rialText,
      discount: rialText,
      taxAmount: rialText,
      lineTotal: rialText,
    }),
  ),
  subtotal: rialText,
  lineDiscount: rialText,
  discount: rialText,
  taxTotal: rialText,
  total: rialText,
  notes: optionalText,
  business: z.object({
    name: z.string(),
    legalName: optionalText,
    economicCode: optionalText,
    nationalId: optionalText,
    phone: optionalText,
    address: optionalText,
    regional: z.object({ locale: z.string(), calendar: z.string(), timeZone: z.string() }).nullish(),
  }),
});

/** The public invoice read through its schema, in the shape the print view takes. */
async function readPublicInvoice(t: string, k: string): Promise<Invoice & { business: PrintBusiness }> {
  const invoice = await plainRead(publicInvoiceSchema, linkPath`/public/invoices/${t}/${k}`, INVOICE_NOT_FOUND);
  // Every member the A4 print reads has been checked above; the others it never touches.
  return invoice as unknown as Invoice & { business: PrintBusiness };
}

export const INVOICE_NOT_FOUND = "فاکتور یافت نشد یا لینک نامعتبر است";

/** /i?t=<business>&k=<invoice public token>: an invoice the customer can view and print. */
export function PublicInvoicePage() {
  return (
    <PublicPage>
      <PublicInvoice />
    </PublicPage>
  );
}

function PublicInvoice() {
  const param = useLinkParams();
  const t = param("t");
  const k = param("k");
  return (
    <main className="min-h-screen bg-white p-4 text-black">
      <PublicQuery
        ready={t !== "" && k !== ""}
        missingText={INVOICE_NOT_FOUND}
        inactiveText={INVOICE_NOT_FOUND}
        fixedText={INVOICE_NOT_FOUND}
        queryKey={["public-invoice", t, k]}
        queryFn={() => readPublicInvoice(t, k)}
      >
        {(inv) => (
          <>
            <div className="mb-4 flex justify-center print:hidden">
              <Button onClick={() => window.print()}>چاپ / ذخیره PDF</Button>
            </div>
            <InvoicePrintView inv={inv} business={inv.business} size="a4" />
          </>
        )}
      </PublicQuery>
    </main>
  );
}

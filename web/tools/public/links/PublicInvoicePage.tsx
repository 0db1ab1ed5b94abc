"use client";

import { Button } from "@/frame/ui";
import type { Invoice } from "@/documents/vocabulary";
import { InvoicePrintView, type PrintBusiness } from "@/documents/print";
import { plainFetch, segment, PublicPage, PublicQuery, useLinkParams } from "@/tools/public";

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
        queryFn={() => plainFetch<Invoice & { business: PrintBusiness }>(`/public/invoices/${segment(t)}/${segment(k)}`, INVOICE_NOT_FOUND)}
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

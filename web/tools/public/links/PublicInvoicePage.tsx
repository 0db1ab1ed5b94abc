"use client";

import { Button } from "@/frame/ui";
import { InvoicePrintView } from "@/documents/print";
import { PublicPage, PublicQuery, useLinkParams } from "@/tools/public";
import { INVOICE_NOT_FOUND, publicInvoiceQuery } from "./queries";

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
    <main className="min-h-screen bg-gray-50 p-4 dark:bg-gray-950">
      <PublicQuery
        ready={t !== "" && k !== ""}
        missingText={INVOICE_NOT_FOUND}
        inactiveText={INVOICE_NOT_FOUND}
        fixedText={INVOICE_NOT_FOUND}
        query={publicInvoiceQuery(t, k)}
      >
        {(inv) => (
          // The invoice is paper: white in either theme, to the page's edges.
          <div className="-m-4 min-h-screen bg-white p-4 text-black">
            {/* The sheet draws its own title as print; the page's heading is for screen readers. */}
            <h1 className="sr-only">فاکتور</h1>
            <div className="mb-4 flex justify-center print:hidden">
              <Button onClick={() => window.print()}>چاپ / ذخیره PDF</Button>
            </div>
            <InvoicePrintView inv={inv} business={inv.business} size="a4" />
          </div>
        )}
      </PublicQuery>
    </main>
  );
}

"use client";

import { Suspense } from "react";
import { useSearchParams } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { ErrorState, LoadingState, RecordView } from "@/frame/ui";
import { INVOICE_TYPE_LABELS, invoiceQuery, type InvoiceType } from "@/shared/vocabulary";
import { InvoiceEditor } from "./InvoiceEditor";
import { InvoiceView } from "./InvoiceView";

export { invoiceKey } from "@/shared/vocabulary";

/** /invoice?type= (a new document) or /invoice?id= (a draft in the editor, any other status in the view). */
export function InvoicePage() {
  // The fallback stands until the address is read; the document's own states are the record view's below.
  return (
    <Suspense fallback={<LoadingState />}>
      <Route />
    </Suspense>
  );
}

function Route() {
  const params = useSearchParams();
  const id = params.get("id");
  if (id) return <SavedDocument id={id} />;
  const asked = params.get("type") ?? "sale";
  const type: InvoiceType = Object.prototype.hasOwnProperty.call(INVOICE_TYPE_LABELS, asked) ? (asked as InvoiceType) : "sale";
  return <InvoiceEditor key={`new:${type}`} invoice={null} type={type} />;
}

function SavedDocument({ id }: { id: string }) {
  const doc = useQuery(invoiceQuery(id));
  return (
    <RecordView query={doc}>
      {(inv) => {
        // Made anew when the document or its status changes: every save and registration starts from the service's record.
        const key = `${inv.id}:${inv.status}`;
        return inv.status === "draft" ? <InvoiceEditor key={key} invoice={inv} type={inv.type} /> : <InvoiceView key={key} invoice={inv} />;
      }}
    </RecordView>
  );
}

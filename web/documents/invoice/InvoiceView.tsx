"use client";

import { useState } from "react";
import Link from "next/link";
import { toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Card, CodeInput, PageHeader, StatusBadge, copyToClipboard, jalaliText, useToast } from "@/frame/ui";
import { INVOICE_STATUS, INVOICE_TYPE_LABELS, TAX_STATUS, type Invoice } from "@/shared/vocabulary";
import { headerActions, remainingOf } from "./view";
import { useInvoiceActions } from "./useInvoiceActions";
import { InstallmentsCard, LinesCard, PaymentsCard, TotalsCard } from "./InvoiceViewCards";
import { OnlineOrderCard } from "./OnlineOrderCard";
import { CustomerCredits } from "./CustomerCredits";

/** The read-only view of a registered, void or converted document, with its follow-up actions. */
export function InvoiceView({ invoice: inv }: { invoice: Invoice }) {
  const toast = useToast();
  const { can, tenantId } = useSession();
  // A link the browser would not copy, offered to copy by hand.
  const [manualLink, setManualLink] = useState<string | null>(null);

  const remaining = remainingOf(inv);
  const actions = headerActions(inv, can, tenantId !== null);

  const copyLink = async (url: string, notice: string) => {
    if (await copyToClipboard(url)) {
      setManualLink(null);
      toast(notice, "success");
    } else setManualLink(url);
  };
  const { button, dialogs } = useInvoiceActions(inv, remaining, copyLink);

  return (
    <div>
      <PageHeader
        title={`${INVOICE_TYPE_LABELS[inv.type] ?? inv.type} ${toPersianDigits(inv.number)}`}
        description={`${jalaliText(inv.date)}، ${inv.person?.displayName ?? "—"}`}
        actions={
          <>
            <StatusBadge map={INVOICE_STATUS} value={inv.status} />
            <StatusBadge map={TAX_STATUS} value={inv.taxStatus} />
            {actions.map(button)}
          </>
        }
      />
      {manualLink && (
        <Card className="mb-4">
          <p className="mb-2 text-sm">مرورگر اجازهٔ کپی نداد؛ لینک را دستی کپی کنید:</p>
          <CodeInput readOnly aria-label="لینک" value={manualLink} onFocus={(e) => e.currentTarget.select()} />
        </Card>
      )}

      <div className="grid gap-4 lg:grid-cols-3">
        <LinesCard inv={inv} />
        <div className="space-y-4">
          <TotalsCard inv={inv} remaining={remaining} />
          <PaymentsCard inv={inv} />
          {inv.channel && inv.channel !== "store" && <OnlineOrderCard inv={inv} />}
          {inv.type === "sale" && inv.status === "final" && inv.personId && <CustomerCredits inv={inv} remaining={remaining} copyLink={copyLink} />}
          <InstallmentsCard inv={inv} />
          {inv.voucherId && can("accounting.read") && (
            <Link className="text-sm text-[var(--kelvaro-primary-text)] underline" href={`/accounting/voucher?id=${inv.voucherId}`}>
              مشاهده سند حسابداری
            </Link>
          )}
        </div>
      </div>
      {dialogs}
    </div>
  );
}

"use client";

import { Suspense, useEffect, useMemo, useRef } from "react";
import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { normalizeRegional } from "@/framework/value";
import { useSession } from "@/frame/session";
import { PrintShell } from "@/frame/shell";
import { Button, Code, ErrorState, LoadingState, cn } from "@/frame/ui";
import { invoiceQuery, type Invoice } from "@/shared/vocabulary";
import { InvoicePrintView } from "./InvoicePrintView";
import { chooseTemplate, type PrintBusiness } from "./types";
import { printTemplatesQuery } from "./queries";
import { shouldRetry } from "@/frame/api";

/** How long after the document arrived `auto=1` opens the print dialog. */
export const AUTO_PRINT_MS = 300;

const SIZES = [
  { size: "a4", label: "A4" },
  { size: "80", label: "80 میلی‌متر" },
  { size: "58", label: "58 میلی‌متر" },
];

/** /print/invoice?id=&size=&auto=1: a document printed through the browser. */
export function InvoicePrintPage() {
  return (
    <Suspense fallback={<LoadingState />}>
      <PrintPage />
    </Suspense>
  );
}

function PrintPage() {
  const params = useSearchParams();
  const id = params.get("id") ?? "";
  const size = params.get("size") || "a4";
  const auto = params.get("auto") === "1";
  const toolbar = (
    <>
      <Button onClick={() => window.print()}>چاپ</Button>
      {SIZES.map((s) => (
        <Link
          key={s.size}
          href={`?id=${encodeURIComponent(id)}&size=${s.size}`}
          aria-current={s.size === size ? "page" : undefined}
          className={cn(
            "rounded-lg px-3 py-2 text-sm",
            s.size === size ? "border border-gray-300 bg-white font-medium dark:bg-gray-800" : "hover:bg-gray-100 dark:hover:bg-gray-800",
          )}
        >
          {s.size === "a4" ? <Code>{s.label}</Code> : s.label}
        </Link>
      ))}
    </>
  );
  return (
    <PrintShell toolbar={toolbar}>
      {/* The sheet draws its own title as print; the page's heading is for screen readers. */}
      <h1 className="sr-only">چاپ فاکتور</h1>
      <PrintBody id={id} size={size} auto={auto} />
    </PrintShell>
  );
}

function PrintBody({ id, size, auto }: { id: string; size: string; auto: boolean }) {
  const { tenant } = useSession();
  const kind = size === "a4" ? "invoice" : "receipt";
  const doc = useQuery({
    ...invoiceQuery(id),
    enabled: id !== "",
    retry: false,
  });
  const templates = useQuery(printTemplatesQuery(kind));

  const business = useMemo<PrintBusiness | null>(() => {
    const t = tenant?.tenant;
    if (!t) return null;
    return {
      name: t.name,
      legalName: t.legalName,
      economicCode: t.economicCode,
      nationalId: t.nationalId,
      phone: t.settings?.contact?.phone ?? "",
      address: t.settings?.contact?.address ?? "",
      regional: normalizeRegional(t.settings?.regional),
    };
  }, [tenant]);

  // Printed once per page load: the size links drop `auto`.
  const printed = useRef(false);
  const loaded = doc.data !== undefined && doc.data !== null;
  useEffect(() => {
    if (!auto || !loaded || printed.current) return;
    printed.current = true;
    const timer = window.setTimeout(() => window.print(), AUTO_PRINT_MS);
    return () => window.clearTimeout(timer);
  }, [auto, loaded]);

  // Opened without an invoice (an old bookmark, a link cut short): nothing is asked, so say so.
  if (id === "") return <ErrorState message="فاکتوری برای چاپ انتخاب نشده" />;
  if (doc.isError && doc.isFetching) return <LoadingState />;
  // The print page draws its own states: a failure of the service or the network may be asked
  // again, a refusal (not found) may not, where the kit's view offers a retry for both.
  if (doc.isError) return <ErrorState error={doc.error} onRetry={shouldRetry(0, doc.error) ? () => void doc.refetch() : undefined} />;
  if (doc.isSuccess && !doc.data) return <ErrorState message="فاکتور پیدا نشد" />;
  if (!doc.data || !business) return <LoadingState />;
  return <InvoicePrintView inv={doc.data} business={business} size={size} config={chooseTemplate(templates.data)} />;
}

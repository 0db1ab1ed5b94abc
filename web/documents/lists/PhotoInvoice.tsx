"use client";

import { useRef, useState } from "react";
import { useRouter } from "next/navigation";
import { Camera } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { EDITION } from "@/framework/edition";
import { toPersianDigits } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import {
  Badge,
  Card,
  FormDialog,
  Money,
  Table,
  TableHead,
  Td,
  readFileBase64,
  todayIso,
  useBusyAction,
} from "@/frame/ui";
import type { Person } from "@/shared/lookups";
import { assistantInfoQuery } from "./queries";


/** The answer of POST /ai/read-invoice. */
export interface InvoiceReading {
  supplier: Person | null;
  supplierName: string;
  invoiceNumber: string;
  lines: { description: string; item: { id: string; name: string; score: number } | null; qty: number; unitPrice: number; total: number }[];
  totalsMatch: boolean;
}

const rial = (n: number) => BigInt(Math.round(n));

/** The purchase draft made from a reading. */
export function draftFromReading(r: InvoiceReading) {
  const notes = [
    r.supplierName && !r.supplier ? `فروشنده: ${r.supplierName}` : "",
    r.invoiceNumber ? `شماره فاکتور فروشنده: ${r.invoiceNumber}` : "",
    "ساخته‌شده از عکس فاکتور",
  ].filter((s) => s !== "");
  return {
    type: "purchase",
    date: todayIso(),
    personId: r.supplier?.id ?? null,
    notes: notes.join("، "),
    lines: r.lines.map((l) => ({
      itemId: l.item?.id ?? null,
      ...(l.item ? {} : { description: l.description }),
      qty: String(l.qty),
      unitPrice: rial(l.unitPrice).toString(),
    })),
  };
}

/** "فاکتور خرید از عکس": the service's assistant reads a supplier's invoice into a purchase draft. */
export function PhotoInvoice() {
  const hasModule = (EDITION.modules as readonly string[]).includes("ai-assistant");
  const ai = useQuery({ ...assistantInfoQuery(), enabled: hasModule, retry: false });
  if (!hasModule || !ai.data?.enabled || ai.data.features?.ocr !== true) return null;
  return <PhotoReader />;
}

function PhotoReader() {
  const router = useRouter();
  const input = useRef<HTMLInputElement | null>(null);
  const [result, setResult] = useState<InvoiceReading | null>(null);
  const { busy, run } = useBusyAction();
  const reading = busy === "read";

  const read = (file: File) =>
    run("read", async () => {
      try {
        const { mime, base64 } = await readFileBase64(file, { failed: "فایل خوانده نشد" });
        setResult(
          await apiRequest<InvoiceReading>("/ai/read-invoice", { method: "POST", body: { data: base64, mediaType: mime || "image/jpeg" } }),
        );
      } finally {
        if (input.current) input.current.value = "";
      }
    });

  const make = async () => {
    if (!result) return false;
    const made = await apiRequest<{ id: string }>("/invoices", { method: "POST", body: draftFromReading(result) });
    router.push(`/invoice?id=${made.id}`);
  };

  return (
    <Card className="mb-4">
      <label className={reading ? "inline-flex cursor-wait items-center gap-2 opacity-60" : "inline-flex cursor-pointer items-center gap-2"}>
        <span className="inline-flex items-center gap-2 rounded-lg border border-gray-300 px-4 py-2 dark:border-gray-600">
          <Camera aria-hidden className="h-4 w-4" />
          {reading ? "در حال خواندن فاکتور…" : "فاکتور خرید از عکس"}
        </span>
        <input
          ref={input}
          type="file"
          aria-label="فاکتور خرید از عکس"
          accept="image/*,application/pdf"
          capture="environment"
          className="sr-only"
          disabled={reading}
          onChange={(e) => {
            const file = e.target.files?.[0];
            if (file) void read(file);
          }}
        />
      </label>
      {result && (
        <FormDialog
          open
          wide
          title="فاکتور خوانده‌شده"
          onClose={() => setResult(null)}
          submitLabel="ساخت پیش‌نویس فاکتور خرید"
          submitDisabled={result.lines.length === 0}
          successMessage="پیش‌نویس فاکتور خرید ساخته شد؛ بررسی و ثبت کنید"
          onSubmit={make}
        >
          <p className="mb-3">
            {"فروشنده: "}
            {result.supplier ? (
              <b>{result.supplier.displayName}</b>
            ) : (
              <span className="text-amber-700 dark:text-amber-400">{(result.supplierName || "نامشخص") + " (در اشخاص پیدا نشد)"}</span>
            )}
            {result.invoiceNumber && "، شماره " + toPersianDigits(result.invoiceNumber)}
          </p>
          <Table>
            <TableHead columns={["شرح فاکتور", "کالای تطبیق‌داده‌شده", "تعداد", "فی", "جمع"]} />
            <tbody>
              {result.lines.map((l, i) => (
                <tr key={i}>
                  <Td>{l.description}</Td>
                  <Td>
                    {l.item ? (
                      <>
                        {l.item.name}{" "}
                        <Badge tone={l.item.score >= 60 ? "green" : "amber"}>{toPersianDigits(l.item.score) + "٪"}</Badge>
                      </>
                    ) : (
                      <Badge tone="amber">کالای جدید</Badge>
                    )}
                  </Td>
                  <Td>{toPersianDigits(l.qty)}</Td>
                  <Td>
                    <Money value={rial(l.unitPrice)} />
                  </Td>
                  <Td>
                    <Money value={rial(l.total)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {!result.totalsMatch && (
            <p className="mt-3 text-sm text-red-600 dark:text-red-400">جمع ردیف‌ها با جمع کل فاکتور برابر نیست؛ با دقت بررسی کنید.</p>
          )}
        </FormDialog>
      )}
    </Card>
  );
}

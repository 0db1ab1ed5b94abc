"use client";

import { useState } from "react";
import { useRouter } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { EDITION } from "@/framework/edition";
import { Card, FileField, lazyDialog, readFileBase64, useBusyAction, usePreloadWhenIdle } from "@/frame/ui";
import type { InvoiceReading } from "./reading";
import { assistantInfoQuery, createDraftFromReading, readInvoicePhoto } from "./queries";

export { draftFromReading, type InvoiceReading } from "./reading";

// The reading's dialog comes once the reader is idle, or when a reading opens it.
const ReadingDialog = lazyDialog(() => import("./PhotoDialogs").then((m) => m.ReadingDialog));

/** "فاکتور خرید از عکس": the service's assistant reads a supplier's invoice into a purchase draft. */
export function PhotoInvoice() {
  const hasModule = (EDITION.modules as readonly string[]).includes("ai-assistant");
  const ai = useQuery({ ...assistantInfoQuery(), enabled: hasModule, retry: false });
  if (!hasModule || !ai.data?.enabled || ai.data.features?.ocr !== true) return null;
  return <PhotoReader />;
}

function PhotoReader() {
  const router = useRouter();
  const qc = useQueryClient();
  const [result, setResult] = useState<InvoiceReading | null>(null);
  const { busy, run } = useBusyAction();
  const reading = busy === "read";
  usePreloadWhenIdle(ReadingDialog);

  const read = (file: File) =>
    run("read", async () => {
      const { mime, base64 } = await readFileBase64(file, { failed: "فایل خوانده نشد" });
      setResult(await readInvoicePhoto({ data: base64, mediaType: mime || "image/jpeg" }));
    });

  const make = async () => {
    if (!result) return false;
    const made = await createDraftFromReading(qc, result);
    router.push(`/invoice?id=${made.id}`);
  };

  return (
    <Card className="mb-4">
      <FileField
        aria-label="فاکتور خرید از عکس"
        accept="image/*,application/pdf"
        capture="environment"
        buttonLabel={reading ? "در حال خواندن فاکتور…" : "فاکتور خرید از عکس"}
        disabled={reading}
        onFiles={([file]) => file && void read(file)}
      />
      {result && <ReadingDialog result={result} onClose={() => setResult(null)} onSubmit={make} />}
    </Card>
  );
}

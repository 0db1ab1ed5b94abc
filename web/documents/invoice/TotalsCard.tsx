"use client";

import { numberToWords } from "@/framework/value";
import { errorText } from "@/frame/api";
import { Card, MoneyInput, SaveAction, ScopeAction, useRefusals } from "@/frame/ui";
import type { InvoiceType } from "@/shared/vocabulary";
import type { InvoicePreview } from "./draft";
import { AmountRow } from "./AmountRow";
import type { EditorModel } from "./useEditorState";
import type { DraftWrites } from "./useDraftWrites";

const SETTLED: ReadonlySet<InvoiceType> = new Set(["sale", "purchase", "sale-return", "purchase-return"]);

/** The totals from the preview with the document's discount, and the save and register buttons. */
export function TotalsCard({
  model,
  preview,
  previewError,
  withPayments,
  writable,
  writes,
}: {
  model: EditorModel;
  preview: InvoicePreview | null;
  previewError: unknown;
  withPayments: boolean;
  writable: boolean;
  writes: DraftWrites;
}) {
  const { state, update } = model;
  const type = state.type;
  const total = preview ? BigInt(preview.total) : 0n;
  // The editor's scope, around this card: saving and registering send the head, the lines and the charges too.
  const editor = useRefusals();
  return (
    <Card>
      <dl className="space-y-2 text-sm">
        <AmountRow label="جمع" value={preview?.subtotal} />
        <AmountRow label="تخفیف ردیف‌ها" value={preview?.lineDiscount} />
        <div className="flex items-center justify-between gap-2">
          <dt>تخفیف فاکتور</dt>
          <dd className="w-40">
            <MoneyInput aria-label="تخفیف فاکتور" value={state.discount} onValueChange={(discount) => update({ discount })} />
          </dd>
        </div>
        <AmountRow label="مالیات و عوارض" value={preview?.taxTotal} />
        {type === "purchase" && <AmountRow label="هزینه‌های جانبی" value={preview?.chargesTotal} />}
        {preview && preview.rounding !== "0" && <AmountRow label="گردکردن" value={preview.rounding} />}
        <AmountRow label="مبلغ نهایی" value={preview?.total} strong className="text-lg" />
        {total > 0n && <p className="text-xs text-gray-500 dark:text-gray-400">{numberToWords(total) + " ریال"}</p>}
      </dl>
      {withPayments && previewError !== null && (
        <p role="alert" className="mt-2 text-sm text-red-600 dark:text-red-400">
          {errorText(previewError)}
        </p>
      )}
      {writable && (
        <div className="mt-4 flex flex-wrap gap-2">
          <ScopeAction shortcut="F9" loading={writes.registration.busy} disabled={writes.registerDisabled} sends={editor} onClick={writes.register} notice={false}>
            {SETTLED.has(type) ? "ثبت و تسویه" : "ثبت نهایی"}
          </ScopeAction>
          <SaveAction variant="secondary" loading={writes.saving} sends={editor} onClick={writes.save}>
            ذخیره پیش‌نویس
          </SaveAction>
        </div>
      )}
    </Card>
  );
}

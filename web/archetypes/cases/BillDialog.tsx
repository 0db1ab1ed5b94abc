"use client";

import { useState } from "react";
import { Button, Dialog, Field, Input, Money, NumberInput } from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, previewLineAmount, readPercent, readTypedNumber, serviceRialOrZero } from "@/framework/value";
import { caseFileEngine } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { billEntrySettlement } from "./queries";


export interface BillLine {
  item: Item;
  qty: string;
}

/**
 * The preview of a bill: the lines' total (an empty quantity counts as 0) and
 * its split. The insurer takes its cover only when chosen and the cover is not
 * 0; a cover outside 0 to 100 % leaves the patient the whole total.
 */
export function billPreview(lines: readonly BillLine[], insurer: boolean, coverBp: number | null) {
  let total = 0n;
  for (const l of lines) {
    const read = readTypedNumber(l.qty, "quantity");
    const qty = read.ok && read.value !== null ? read.text : "0";
    total += previewLineAmount(qty, serviceRialOrZero(l.item.salePrice));
  }
  if (!insurer || !coverBp || coverBp < 0 || coverBp > 10000) return { total, insurer: 0n, patient: total };
  const split = caseFileEngine.insuranceSplit(total, coverBp);
  return { total, insurer: split.insurer, patient: split.patient };
}

const qtyAboveZero = (text: string) => {
  const read = readTypedNumber(text, "quantity");
  return read.ok && read.value !== null && read.value > 0n;
};

/** A quantity as sent: the reader's text (Persian digits folded). */
const qtySent = (text: string) => {
  const read = readTypedNumber(text, "quantity");
  return read.ok && read.value !== null ? read.text : text;
};

/** Bills an entry's services, the insurer's share apart, and takes the patient's share. */
export function BillDialog({ fileId, entryId, onClose }: { fileId: EntityId; entryId: EntityId; onClose: () => void }) {
  const [picked, setPicked] = useState<Item | null>(null);
  const [lines, setLines] = useState<BillLine[]>([]);
  const [insurer, setInsurer] = useState<Person | null>(null);
  const [coverText, setCoverText] = useState("");
  const [approval, setApproval] = useState("");
  const [settling, setSettling] = useState(false);
  const cover = readPercent(coverText);
  const coverBp = cover.ok ? cover.bp : null;
  const preview = billPreview(lines, insurer !== null, coverBp);
  // Sent with an insurer, a cover above 100 % would bill the insurer more than
  // the total while the patient is shown paying it all: refused, not sent.
  const coverTooHigh = insurer !== null && coverBp !== null && coverBp > 10000;
  const ready = lines.length > 0 && lines.every((l) => qtyAboveZero(l.qty)) && cover.ok && !coverTooHigh;

  const add = () => {
    if (!picked) return;
    if (!lines.some((l) => String(l.item.id) === String(picked.id))) setLines([...lines, { item: picked, qty: "1" }]);
    setPicked(null);
  };

  const body: Record<string, unknown> = {
    lines: lines.map((l) => ({ itemId: l.item.id, qty: qtySent(l.qty) })),
    insurerId: insurer?.id ?? null,
  };
  if (insurer) body.coverBp = coverBp ?? 0;
  if (approval.trim()) body.approvalCode = approval.trim();

  return (
    <>
      <Dialog open={!settling} onClose={onClose} title="صورت‌حساب خدمات" wide>
        <div className="space-y-3">
          <div className="flex items-end gap-2">
            <div className="flex-1">
              <ItemPicker label="خدمت صورت‌حساب" value={picked} onChange={setPicked} />
            </div>
            <Button variant="outline" disabled={!picked} onClick={add}>
              افزودن خدمت/کالا
            </Button>
          </div>
          {lines.map((l, i) => (
            <div key={String(l.item.id)} className="flex items-center gap-2 text-sm">
              <span className="flex-1">
                {l.item.name} — <Money value={l.item.salePrice} />
              </span>
              <div className="w-28">
                <NumberInput
                  aria-label={`تعداد ${l.item.name}`}
                  rule="quantity"
                  text={l.qty}
                  onTextChange={(t) => setLines(lines.map((x, j) => (j === i ? { ...x, qty: t } : x)))}
               
                />
              </div>
              <Button size="sm" variant="ghost" onClick={() => setLines(lines.filter((_, j) => j !== i))}>
                حذف
              </Button>
            </div>
          ))}
          <div className="grid gap-2 md:grid-cols-3">
            <Field label="بیمه‌گر (اختیاری)">
              <PersonPicker label="بیمه‌گر" value={insurer} onChange={setInsurer} />
            </Field>
            <Field label="درصد تعهد بیمه">
              <NumberInput rule="percentBp" text={coverText} onTextChange={(t) => setCoverText(t)} />
            </Field>
            <Field label="کد پذیرش/رهگیری">
              <Input aria-label="کد پذیرش بیمه" kind="code" value={approval} onChange={(e) => setApproval(e.target.value)} />
            </Field>
          </div>
          <p className="text-sm" data-testid="bill-preview">
            {joinParts([
              `جمع تقریبی ${formatMoney(preview.total)}`,
              `سهم بیمه ${formatMoney(preview.insurer)}`,
              `سهم بیمار ${formatMoney(preview.patient)}`,
            ])}
          </p>
          <div className="flex items-center justify-end gap-3">
            {coverTooHigh && <p className="text-sm text-red-600 dark:text-red-400">«درصد تعهد بیمه» حداکثر ۱۰۰ است</p>}
            <Button data-main-action disabled={!ready} onClick={() => setSettling(true)}>
              ادامه و دریافت
            </Button>
          </div>
        </div>
      </Dialog>
      {settling && (
        <SettleAndPost
          open
          onClose={() => setSettling(false)}
          total={preview.patient}
          allowCredit
          title="دریافت سهم بیمار"
          write={billEntrySettlement(fileId, entryId, body)}
          positiveOnly
          success="صورت‌حساب صادر شد"
          onDone={onClose}
        />
      )}
    </>
  );
}

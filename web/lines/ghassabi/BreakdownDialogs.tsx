"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Dialog, Field, FormDialog, Money, NumberInput, Select, useAnswerFor, useFormState, useRowEditor, useToast } from "@/frame/ui";
import { readLineNumber, toPersianDigits } from "@/framework/value";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type ItemAmountRow,
} from "@/shared/lookups";
import { type BreakdownBody, createCutTemplate, previewBreakdown, storeBreakdown } from "./queries";
import { CutsTable } from "./CutsTable";
import {
  PROCESSING_NOTE,
  expectedCutWeights,
  kgText,
  sharesSum,
  type Breakdown,
  type BreakdownPreview,
  type CutTemplate,
} from "./model";


/** A typed weight: empty 0, a text that is no number NaN. */
function typedKg(text: string): number {
  const read = readLineNumber(text);
  return read.ok ? (read.value ?? 0) : Number.NaN;
}

export function BreakdownDialog({ templates, onClose }: { templates: readonly CutTemplate[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect();
  const [templateId, setTemplateId] = useState("");
  const [sourceItemId, setSourceItemId] = useState("");
  const [sourceKg, setSourceKg] = useState("");
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const template = templates.find((t) => t.id === templateId) ?? null;

  /** The template's expected weights for `w`, or null (with the error shown) when its shares cannot give them. */
  const expected = (t: CutTemplate, w: number): number[] | null => {
    try {
      return expectedCutWeights(w, t.cuts);
    } catch (e) {
      toast(e instanceof Error ? e.message : String(e), "error");
      return null;
    }
  };

  const chooseTemplate = (id: string) => {
    setTemplateId(id);
    const t = templates.find((x) => x.id === id);
    if (!t) return;
    setSourceItemId(t.sourceItemId);
    const w = typedKg(sourceKg);
    if (w > 0) {
      const weights = expected(t, w);
      if (weights) rows.replace(t.cuts.map((c, i) => ({ itemId: c.itemId, amount: String(weights[i]) })));
    } else {
      rows.replace(t.cuts.map((c) => ({ itemId: c.itemId, amount: "" })));
    }
  };

  const typeSourceKg = (text: string) => {
    setSourceKg(text);
    const w = typedKg(text);
    if (!template || !(w > 0)) return;
    const weights = expected(template, w);
    if (!weights) return;
    rows.rows.forEach((r, i) => {
      const at = template.cuts.findIndex((c) => c.itemId === r.itemId);
      if (at >= 0) rows.update(i, { amount: String(weights[at]) });
    });
  };

  const w = typedKg(sourceKg);
  const ready = sourceItemId !== "" && w > 0 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const request = () => {
    const body: BreakdownBody = {
      templateId: template ? template.id : null,
      sourceItemId,
      sourceKg: w,
      cuts: rows.valid.map((r) => ({ itemId: r.itemId, kg: itemAmount(r) })),
    };
    if (!template) body.note = PROCESSING_NOTE;
    return body;
  };

  // The preview belongs to the boxes it was asked with (an added row too: the dialog shows only what it
  // would store): any edit drops it, a late one for earlier boxes is never shown, and the store sends
  // what was previewed.
  const question = ready ? { body: request(), rows: rows.rows.length } : null;
  const previewed = useAnswerFor<typeof question, BreakdownPreview>(question);
  const preview = previewed.answer;

  const ask = async () => {
    if (question) await previewed.ask(question, () => previewBreakdown(question.body));
  };

  const store = async () => {
    const sent = previewed.asked;
    if (!sent) return false;
    const answer = await storeBreakdown(qc, sent.body);
    return `تفکیک ${toPersianDigits(answer?.number ?? "")} ثبت شد`;
  };

  // One action: a preview first, then the store of what it showed.
  const act = async () => {
    if (preview) return store();
    await ask();
    return false;
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="تفکیک لاشه / آماده‌سازی"
      submitLabel={preview ? "ثبت تفکیک" : "پیش‌نمایش"}
      submitDisabled={!ready}
      missing={[sourceItemId === "" && "کالای مبدأ", sourceKg.trim() === "" && "وزن مبدأ (کیلو)"]}
      submitDisabledReason={
        rows.valid.length === 0
          ? "دست‌کم یک ردیف برش بیفزایید"
          : itemAmountRefused(rows.rows)
            ? "مقدار ردیف‌ها را اصلاح کنید"
            : undefined
      }
      onSubmit={act}
      successMessage={(notice) => notice as string}
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="الگو">
          <Select data-autofocus value={templateId} onChange={(e) => chooseTemplate(e.target.value)}>
            <option value="">بدون الگو (آماده‌سازی)</option>
            {templates.map((t) => (
              <option key={t.id} value={t.id}>
                {t.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کالای مبدأ">
          <ItemSelect
            items={items}
            value={sourceItemId}
            disabled={template !== null}
            onChange={setSourceItemId}
          />
        </Field>
        <Field label="وزن مبدأ (کیلو)">
          <NumberInput aria-label="وزن مبدأ (کیلو)" rule="lineQuantity" text={sourceKg} onTextChange={typeSourceKg} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قطعه / محصول" amountLabel="وزن واقعی (کیلو)" addLabel="ردیف" />
      </div>
      {preview && (
        <div className="mt-4 space-y-2" data-testid="breakdown-preview">
          <p className="text-sm">
            {"بهای مبدأ "}
            <strong>
              <Money value={preview.sourceCost} />
            </strong>
            {`، افت ${kgText(preview.wasteKg)} کیلو`}
          </p>
          <CutsTable cuts={preview.cuts} />
        </div>
      )}
    </FormDialog>
  );
}

export function TemplateDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect();
  const form = useFormState({ name: "", sourceItemId: "" });
  const { name, sourceItemId } = form.values;
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const valid = rows.valid;
  const total = sharesSum(valid.map((r) => itemAmount(r)));
  const ready = name.trim().length >= 2 && sourceItemId !== "" && valid.length > 0 && total <= 100 && !itemAmountRefused(rows.rows);

  const save = async () => {
    await createCutTemplate(qc, { name, sourceItemId, cuts: valid.map((r) => ({ itemId: r.itemId, sharePct: itemAmount(r) })) });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="الگوی تفکیک"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام الگو", sourceItemId === "" && "لاشه / مبدأ"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام الگو» دست‌کم دو حرف است", field: "نام الگو" }
          : valid.length === 0
            ? "دست‌کم یک ردیف برش بیفزایید"
            : total > 100
              ? "جمع سهم ردیف‌ها از ۱۰۰ درصد بیشتر است"
              : itemAmountRefused(rows.rows)
                ? "سهم ردیف‌ها را اصلاح کنید"
                : undefined
      }
      successMessage="الگو ذخیره شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام الگو", autoFocus: true },
        {
          // The items offered as carcasses, with their failure beside the select.
          kind: "custom",
          key: "sourceItemId",
          render: ({ set }) => (
            <Field label="لاشه / مبدأ">
              <ItemSelect items={items} value={sourceItemId} onChange={(id) => set("sourceItemId", id)} />
            </Field>
          ),
        },
      ]}
    >
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قطعه" amountLabel="سهم وزنی ٪" />
      </div>
      <p className={total > 100 ? "mt-3 text-sm text-red-700 dark:text-red-400" : "mt-3 text-sm"}>
        {`جمع سهم‌ها ${kgText(total)}٪، افت مورد انتظار ${kgText(Math.max(0, sharesSum([100, -total])))}٪`}
      </p>
    </FormDialog>
  );
}

export function BreakdownView({ breakdown, onClose }: { breakdown: Breakdown; onClose: () => void }) {
  return (
    <Dialog open wide onClose={onClose} title={`تفکیک ${toPersianDigits(breakdown.number)} — ${breakdown.source}`}>
      <CutsTable cuts={breakdown.lines} />
    </Dialog>
  );
}

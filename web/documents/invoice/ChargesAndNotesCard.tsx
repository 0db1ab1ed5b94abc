"use client";

import { Button, Card, Field, Input, MoneyInput, Textarea } from "@/frame/ui";
import type { ChargeRow } from "./draft";
import type { EditorModel } from "./useEditorState";

/** A purchase's side charges (spread over the items' cost), and the document's notes. */
export function ChargesAndNotesCard({ model }: { model: EditorModel }) {
  const { state, setState, update, nextKey } = model;
  const updateCharge = (key: number, patch: Partial<ChargeRow>) =>
    setState((s) => ({ ...s, charges: s.charges.map((c) => (c.key === key ? { ...c, ...patch } : c)) }));
  return (
    <Card>
      {state.type === "purchase" && (
        <div className="mb-4">
          <h3 className="mb-2 font-medium">هزینه‌های جانبی (سرشکن روی بهای کالا)</h3>
          {state.charges.map((c) => (
            <div key={c.key} className="mb-2 flex gap-2">
              <Input
                aria-label="شرح هزینه"
                placeholder="شرح (حمل، بیمه…)"
                value={c.description}
                onChange={(e) => updateCharge(c.key, { description: e.target.value })}
              />
              <MoneyInput aria-label="مبلغ هزینه" value={c.amount} onValueChange={(amount) => updateCharge(c.key, { amount })} />
              <Button variant="ghost" aria-label="حذف هزینه" onClick={() => setState((s) => ({ ...s, charges: s.charges.filter((x) => x.key !== c.key) }))}>
                ×
              </Button>
            </div>
          ))}
          <Button
            variant="outline"
            size="sm"
            onClick={() => setState((s) => ({ ...s, charges: [...s.charges, { key: nextKey(), description: "", amount: null }] }))}
          >
            هزینه جانبی
          </Button>
        </div>
      )}
      <Field label="توضیحات">
        <Textarea value={state.notes} onChange={(e) => update({ notes: e.target.value })} />
      </Field>
    </Card>
  );
}

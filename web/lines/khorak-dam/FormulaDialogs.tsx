"use client";

import { useEffect, useRef, useState } from "react";
import { Plus, X } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Button, Field, FormDialog, Input, Money, NumberInput, useRowEditor } from "@/frame/ui";
import { formatMeasure, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  FORMULAS_KEY,
  PROFILES_KEY,
  batchShareKg,
  formulaTargets,
  pctX100,
  roundedTimes,
  thousandths,
  trimThousandths,
  type FeedFormula,
  type FormulaPreview,
  type NutrientProfile,
} from "./model";
import { kgText, pctText, tenthsPercent } from "./shared";

const WRITES = [FORMULAS_KEY, PROFILES_KEY];

interface ComponentRow {
  item: { id: string; name: string } | null;
  pct: string;
}

export function FormulaDialog({ formula, onClose }: { formula: FeedFormula | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState(formula?.name ?? "");
  const [output, setOutput] = useState<Item | null>(
    formula ? ({ id: formula.outputItemId, name: formula.output } as unknown as Item) : null,
  );
  const [proteinText, setProteinText] = useState(
    formula?.targetProteinX10 !== null && formula?.targetProteinX10 !== undefined ? formatMeasure(formula.targetProteinX10 / 10, { maxDecimals: 1 }) : "",
  );
  const [energyText, setEnergyText] = useState(formula?.targetEnergy !== null && formula?.targetEnergy !== undefined ? String(formula.targetEnergy) : "");
  const editor = useRowEditor<ComponentRow>({
    empty: () => ({ item: null, pct: "" }),
    isValid: (r) => r.item !== null && (pctX100(r.pct) ?? 0) > 0,
    initial: () => (formula ? formula.lines.map((l) => ({ item: { id: l.itemId, name: l.name }, pct: String(l.pctX100 / 100) })) : []),
  });
  const lines = editor.valid.map((r) => ({ itemId: r.item!.id, pctX100: pctX100(r.pct)! }));
  const sum = lines.reduce((s, l) => s + l.pctX100, 0);
  const targets = formulaTargets(proteinText, energyText);
  const preview = useFormulaPreview(lines, targets);
  const ready = name.trim() !== "" && output !== null && sum === 10000;

  return (
    <FormDialog
      open
      onClose={onClose}
      wide
      title={formula ? `ویرایش ${formula.name}` : "فرمول جدید"}
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام فرمول", output === null && "محصول خروجی"]}
      submitDisabledReason={sum !== 10000 ? "جمع درصد اجزا باید ۱۰۰ باشد" : undefined}
      successMessage="فرمول ذخیره شد"
      onSubmit={async () => {
        const body = { name: name.trim(), outputItemId: output!.id, ...targets, lines };
        if (formula) await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formula.id)}`, { method: "PUT", body });
        else await apiRequest("/khorak-dam/formulas", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام فرمول">
          <Input aria-label="نام فرمول" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="محصول خروجی">
          <ItemPicker label="محصول خروجی" placeholder="خوراک…" value={output} onChange={setOutput} />
        </Field>
        <Field label="پروتئین هدف (٪)">
          <NumberInput aria-label="پروتئین هدف (٪)" rule="quantity" text={proteinText} onTextChange={setProteinText} />
        </Field>
        <Field label="انرژی هدف (kcal/kg)">
          <NumberInput aria-label="انرژی هدف (kcal/kg)" rule="quantity" text={energyText} onTextChange={setEnergyText} />
        </Field>
      </div>
      <div className="mt-3 space-y-2">
        {editor.rows.map((row, i) => (
          <div key={editor.keys[i]} className="flex items-center gap-2">
            <div className="flex-1">
              <ItemPicker
                label={`جزء ${toPersianDigits(i + 1)}`}
                placeholder="ماده اولیه…"
                value={row.item as Item | null}
                onChange={(item) => editor.update(i, { item: item ? { id: String(item.id), name: item.name } : null })}
              />
            </div>
            <div className="w-28">
              <NumberInput aria-label={`درصد جزء ${toPersianDigits(i + 1)}`} rule="quantity" text={row.pct} onTextChange={(t) => editor.update(i, { pct: t })} />
            </div>
            <span>٪</span>
            {editor.canRemove && (
              <Button size="sm" variant="ghost" aria-label={`حذف جزء ${toPersianDigits(i + 1)}`} onClick={() => editor.remove(i)}>
                <X className="size-4" aria-hidden />
              </Button>
            )}
          </div>
        ))}
        <Button size="sm" variant="secondary" onClick={editor.add}>
          <Plus className="size-4" aria-hidden />
          جزء
        </Button>
        <div className={sum === 10000 ? "text-green-700 dark:text-green-400" : "text-red-700 dark:text-red-400"}>جمع: {pctText(sum)}</div>
        {preview && (
          <div className="rounded-lg bg-gray-50 p-2 text-sm dark:bg-gray-800" role="status" aria-label="آنالیز">
            <div>
              پروتئین {tenthsPercent(preview.analysis.proteinX10)}، انرژی {toPersianDigits(preview.analysis.energy)}، فیبر{" "}
              {tenthsPercent(preview.analysis.fiberX10)}، بهای هر تن <Money value={preview.costPerTon} />
            </div>
            {preview.warnings.map((w) => (
              <div key={w} className="text-amber-700 dark:text-amber-400">
                {w}
              </div>
            ))}
          </div>
        )}
      </div>
    </FormDialog>
  );
}

/**
 * The service's analysis of the formula as edited: asked on every change while
 * a line exists; an answer overtaken by a newer question is dropped, a failure
 * ignored, and the last answer stays shown.
 */
function useFormulaPreview(
  lines: Array<{ itemId: string; pctX100: number }>,
  targets: { targetProteinX10: number | null; targetEnergy: number | null },
): FormulaPreview | null {
  const [preview, setPreview] = useState<FormulaPreview | null>(null);
  const sequence = useRef(0);
  const question = JSON.stringify({ lines, ...targets });
  useEffect(() => {
    const body = JSON.parse(question) as { lines: unknown[] };
    const asked = ++sequence.current;
    if (body.lines.length === 0) return;
    apiRequest<FormulaPreview>("/khorak-dam/formulas/preview", { method: "POST", body }).then(
      (answer) => {
        if (asked === sequence.current) setPreview(answer);
      },
      () => undefined,
    );
  }, [question]);
  return preview;
}

export function ProduceDialog({ formula, onClose }: { formula: FeedFormula; onClose: () => void }) {
  const qc = useQueryClient();
  const [batchText, setBatchText] = useState("1000");
  const grams = thousandths(batchText);
  const kg = grams !== null && grams > 0n ? trimThousandths(grams) : null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تولید ${formula.name}`}
      submitLabel="تولید"
      submitDisabled={kg === null}
      submitDisabledReason={{ text: "«مقدار بچ» باید بیشتر از صفر باشد", field: "مقدار بچ (کیلو)" }}
      successMessage={kg === null ? null : `${kgText(kg)} کیلو ${formula.output} تولید شد`}
      onSubmit={async () => {
        await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formula.id)}/produce`, { method: "POST", body: { kg: Number(kg) } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="مقدار بچ (کیلو)">
        <NumberInput aria-label="مقدار بچ (کیلو)" rule="quantity" text={batchText} onTextChange={setBatchText} />
      </Field>
      {kg !== null && (
        <ul className="mt-3 space-y-1 text-sm">
          {formula.lines.map((l) => (
            <li key={l.itemId}>
              {l.name}: {kgText(batchShareKg(kg, l.pctX100))} کیلو
            </li>
          ))}
        </ul>
      )}
    </FormDialog>
  );
}

export function ProfileDialog({ profile, onClose }: { profile: NutrientProfile | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [item, setItem] = useState<Item | null>(null);
  const [protein, setProtein] = useState(profile ? String(profile.proteinX10 / 10) : "");
  const [energy, setEnergy] = useState(profile ? String(profile.energy) : "");
  const [fiber, setFiber] = useState(profile ? String(profile.fiberX10 / 10) : "");
  const itemId = profile ? profile.itemId : item ? String(item.id) : null;
  const proteinX10 = roundedTimes(protein, 10);
  const energyValue = roundedTimes(energy, 1);
  const ready = itemId !== null && proteinX10 !== null && energyValue !== null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="مشخصات تغذیه‌ای"
      submitDisabled={!ready}
      missing={[itemId === null && "ماده اولیه", protein.trim() === "" && "پروتئین (٪)", energy.trim() === "" && "انرژی (kcal/kg)"]}
      successMessage={null}
      onSubmit={async () => {
        await apiRequest("/khorak-dam/profiles", {
          method: "PUT",
          body: { itemId, proteinX10, energy: energyValue, fiberX10: roundedTimes(fiber, 10) ?? 0 },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3">
        {!profile && (
          <Field label="ماده اولیه">
            <ItemPicker label="ماده اولیه" value={item} onChange={setItem} />
          </Field>
        )}
        <Field label="پروتئین (٪)">
          <NumberInput aria-label="پروتئین (٪)" rule="quantity" text={protein} onTextChange={setProtein} />
        </Field>
        <Field label="انرژی (kcal/kg)">
          <NumberInput aria-label="انرژی (kcal/kg)" rule="quantity" text={energy} onTextChange={setEnergy} />
        </Field>
        <Field label="فیبر (٪)">
          <NumberInput aria-label="فیبر (٪)" rule="quantity" text={fiber} onTextChange={setFiber} />
        </Field>
      </div>
    </FormDialog>
  );
}

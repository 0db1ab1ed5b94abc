"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, Check, Field, FormDialog, Input, useFormState, useToast } from "@/frame/ui";
import { type Person, personField } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { lineMeasure } from "@/archetypes/shared/lineKit";
import { distributionRefusal, distributionText, readDistribution, runPairs, type ShoeModel, type SizeRun } from "./model";
import { modelsWritten, purchaseShoes, saveSizeRuns } from "./queries";

export function PurchaseDialog({ model, runs, onClose }: { model: ShoeModel; runs: SizeRun[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ person: null as Person | null, runName: runs[0]?.name ?? "", series: "1", price: null as bigint | null });
  const { person, runName, series, price } = form.values;
  const [colors, setColors] = useState<string[]>([]);

  const run = runs.find((r) => r.name === runName);
  const seriesRead = readTypedNumber(series, "lineCount");
  const seriesCount = seriesRead.ok && seriesRead.value !== null ? Number(seriesRead.text) : 0;
  const pairs = runPairs(run) * seriesCount * colors.length;
  const ready = person !== null && colors.length > 0 && price !== null && price > 0n && pairs > 0 && seriesRead.ok;

  const submit = async () => {
    const answer = await purchaseShoes({
      personId: person?.id,
      itemId: model.itemId,
      colors,
      runName,
      series: seriesCount,
      unitPrice: (price ?? 0n).toString(),
    });
    toast(`فاکتور خرید ${toPersianDigits(answer?.number ?? "")} با ${lineMeasure(Number(answer?.pairs ?? pairs))} جفت ثبت شد`, "success");
    await modelsWritten(qc);
  };

  const spread = (run?.dist ?? []).map((d) => `${d.size}×${d.qty}`).join("، ");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`خرید سری — ${model.name}`}
      submitLabel="ثبت خرید"
      submitDisabled={!ready}
      missing={[person === null && "تأمین‌کننده", colors.length === 0 && "رنگ‌ها", price === null && "قیمت هر جفت"]}
      submitDisabledReason={
        price !== null && price <= 0n
          ? { text: "«قیمت هر جفت» باید بیشتر از صفر باشد", field: "قیمت هر جفت" }
          : !seriesRead.ok || (colors.length > 0 && seriesCount <= 0)
            ? { text: "«تعداد سری هر رنگ» را اصلاح کنید", field: "تعداد سری هر رنگ" }
            : colors.length > 0 && pairs <= 0
              ? { text: "«سری» جفتی ندارد؛ سری دیگری انتخاب کنید", field: "سری" }
              : undefined
      }
      onSubmit={submit}
      successMessage={null}
      form={form}
      fields={[
        personField<typeof form.values>("person", { label: "تأمین‌کننده" }),
        { kind: "select", name: "runName", label: "سری", options: runs.map((r) => ({ value: r.name, label: r.name })) },
        { kind: "number", name: "series", label: "تعداد سری هر رنگ", rule: "lineCount" },
        { kind: "money", name: "price", label: "قیمت هر جفت" },
      ]}
    >
      <div className="flex flex-wrap gap-3">
        {model.colors.map((c) => (
          <Check
            key={c.color}
            label={c.color}
            checked={colors.includes(c.color)}
            onCheckedChange={(on) => setColors((now) => (on ? [...now, c.color] : now.filter((x) => x !== c.color)))}
          />
        ))}
      </div>
      <p className="text-sm text-gray-600 dark:text-gray-300">
        {`توزیع: ${toPersianDigits(spread)}، جمع ${lineMeasure(pairs)} جفت`}
      </p>
    </FormDialog>
  );
}

export function RunsDialog({ runs, onClose }: { runs: SizeRun[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [rows, setRows] = useState(() => runs.map((r) => ({ name: r.name, text: toPersianDigits(distributionText(r.dist ?? [])) })));
  const edit = (i: number, change: Partial<{ name: string; text: string }>) =>
    setRows((now) => now.map((r, j) => (j === i ? { ...r, ...change } : r)));

  // A count in a distribution that is no whole number of pairs keeps the save
  // shut and names the row, never stored as 0 pairs.
  const refused = rows.findIndex((r) => r.name.trim() !== "" && distributionRefusal(r.text) !== null);
  const refusedLabel = `توزیع ${toPersianDigits(refused + 1)}`;

  const submit = async () => {
    if (refused >= 0) return false;
    const sent = rows
      .filter((r) => r.name.trim() !== "")
      .map((r) => ({ name: r.name.trim(), dist: readDistribution(r.text) }));
    await saveSizeRuns(qc, sent);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="سری‌های سایز"
      wide
      submitDisabled={refused >= 0}
      submitDisabledReason={refused >= 0 ? { text: `تعداد «${toPersianDigits(distributionRefusal(rows[refused].text) ?? "")}» در «${refusedLabel}» عدد درستی نیست`, field: refusedLabel } : undefined}
      onSubmit={submit}
      successMessage="سری‌ها ذخیره شد"
    >
      <p className="mb-3 text-sm text-gray-600 dark:text-gray-300">
        توزیع را به شکل «سایز:تعداد» با فاصله بنویسید، مثلاً ۳۶:۱ ۳۷:۲ ۳۸:۲
      </p>
      <div className="space-y-2">
        {rows.map((r, i) => (
          <div key={i} className="flex items-end gap-2">
            <Field label="نام سری">
              <Input
                data-autofocus={i === 0 ? true : undefined}
                aria-label={`نام سری ${toPersianDigits(i + 1)}`}
                value={r.name}
                onChange={(e) => edit(i, { name: e.target.value })}
              />
            </Field>
            <Field label="توزیع">
              <Input
                dir="ltr"
                aria-label={`توزیع ${toPersianDigits(i + 1)}`}
                value={r.text}
                onChange={(e) => edit(i, { text: e.target.value })}
              />
            </Field>
            <Button
              variant="ghost"
              size="sm"
              aria-label={`حذف ${toPersianDigits(i + 1)}`}
              onClick={() => setRows((now) => now.filter((_, j) => j !== i))}
            >
              <Trash2 className="size-4" aria-hidden /> حذف
            </Button>
          </div>
        ))}
      </div>
      <Button variant="secondary" size="sm" className="mt-3" onClick={() => setRows((now) => [...now, { name: "", text: "" }])}>
        <Plus className="size-4" aria-hidden /> سری جدید
      </Button>
    </FormDialog>
  );
}

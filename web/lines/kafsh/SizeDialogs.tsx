"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite, DASHBOARD_KEY } from "@/frame/api";
import { Button, Field, FormDialog, Input, MoneyInput, NumberInput, Select, useToast } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { lineMeasure } from "@/archetypes/shared/lineKit";
import { distributionText, readDistribution, runPairs, type ShoeModel, type SizeRun } from "./model";
import { KAFSH_MODELS_KEY, KAFSH_SETTINGS_KEY } from "./queries";

export function PurchaseDialog({ model, runs, onClose }: { model: ShoeModel; runs: SizeRun[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [person, setPerson] = useState<Person | null>(null);
  const [runName, setRunName] = useState(runs[0]?.name ?? "");
  const [series, setSeries] = useState("1");
  const [price, setPrice] = useState<bigint | null>(null);
  const [colors, setColors] = useState<string[]>([]);

  const run = runs.find((r) => r.name === runName);
  const seriesRead = readTypedNumber(series, "lineMeasure");
  const seriesCount = seriesRead.ok && seriesRead.value !== null ? Number(seriesRead.text) : 0;
  const pairs = runPairs(run) * seriesCount * colors.length;
  const ready = person !== null && colors.length > 0 && price !== null && price > 0n && pairs > 0 && seriesRead.ok;

  const submit = async () => {
    const answer = await apiRequest<{ number?: unknown; pairs?: unknown }>("/kafsh/purchase", {
      method: "POST",
      body: { personId: person?.id, itemId: model.itemId, colors, runName, series: seriesCount, unitPrice: (price ?? 0n).toString() },
    });
    toast(`فاکتور خرید ${toPersianDigits(answer?.number ?? "")} با ${lineMeasure(Number(answer?.pairs ?? pairs))} جفت ثبت شد`, "success");
    await invalidateAfterWrite(qc, KAFSH_MODELS_KEY, DASHBOARD_KEY);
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
          : !seriesRead.ok || (colors.length > 0 && pairs <= 0)
            ? { text: "«تعداد سری هر رنگ» را اصلاح کنید", field: "تعداد سری هر رنگ" }
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <Field label="تأمین‌کننده">
          <PersonPicker label="تأمین‌کننده" value={person} onChange={setPerson} />
        </Field>
        <Field label="سری">
          <Select aria-label="سری" value={runName} onChange={(e) => setRunName(e.target.value)}>
            {runs.map((r) => (
              <option key={r.name} value={r.name}>
                {r.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="تعداد سری هر رنگ">
          <NumberInput aria-label="تعداد سری هر رنگ" rule="lineMeasure" text={series} onTextChange={setSeries} />
        </Field>
        <Field label="قیمت هر جفت">
          <MoneyInput aria-label="قیمت هر جفت" value={price} onValueChange={setPrice} />
        </Field>
        <div className="flex flex-wrap gap-3">
          {model.colors.map((c) => (
            <label key={c.color} className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={colors.includes(c.color)}
                onChange={(e) =>
                  setColors((now) => (e.target.checked ? [...now, c.color] : now.filter((x) => x !== c.color)))
                }
              />
              {c.color}
            </label>
          ))}
        </div>
        <p className="text-sm text-gray-600 dark:text-gray-300">
          {`توزیع: ${toPersianDigits(spread)}، جمع ${lineMeasure(pairs)} جفت`}
        </p>
      </div>
    </FormDialog>
  );
}

export function RunsDialog({ runs, onClose }: { runs: SizeRun[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [rows, setRows] = useState(() => runs.map((r) => ({ name: r.name, text: toPersianDigits(distributionText(r.dist ?? [])) })));
  const edit = (i: number, change: Partial<{ name: string; text: string }>) =>
    setRows((now) => now.map((r, j) => (j === i ? { ...r, ...change } : r)));

  const submit = async () => {
    const sent = rows
      .filter((r) => r.name.trim() !== "")
      .map((r) => ({ name: r.name.trim(), dist: readDistribution(r.text) }));
    await apiRequest("/kafsh/settings", { method: "PUT", body: { runs: sent } });
    await invalidateAfterWrite(qc, KAFSH_SETTINGS_KEY);
  };

  return (
    <FormDialog open onClose={onClose} title="سری‌های سایز" wide onSubmit={submit} successMessage="سری‌ها ذخیره شد">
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

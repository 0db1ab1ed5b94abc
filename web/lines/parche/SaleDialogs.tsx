"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { Button, Code, Field, JoinedParts, Money, NumberInput, Select } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { METRE_RULE, estimateTotal, type FabricStock, metres } from "./model";
import { fabricSaleSettlement } from "./queries";

export type Row = { itemId: string; meters: string };

export function SaleDialog({
  fabrics,
  ticked,
  onClose,
  onSold,
}: {
  fabrics: FabricStock[];
  ticked: string[];
  onClose: () => void;
  onSold: () => void;
}) {
  const [person, setPerson] = useState<Person | null>(null);
  const [rows, setRows] = useState<Row[]>(() => (ticked.length > 0 ? [] : [{ itemId: "", meters: "" }]));
  const edit = (i: number, change: Partial<Row>) => setRows((now) => now.map((r, j) => (j === i ? { ...r, ...change } : r)));

  const fabricOf = (id: string) => fabrics.find((f) => f.id === id);
  const counted = rows.flatMap((r) => {
    const read = readTypedNumber(r.meters, METRE_RULE);
    const fabric = fabricOf(r.itemId);
    if (!fabric || !read.ok || read.value === null || read.value <= 0n) return [];
    return [{ itemId: r.itemId, meters: read.text, price: serviceRialOrZero(fabric.pricePerM) }];
  });
  const remnants = fabrics.flatMap((f) =>
    f.rolls
      .filter((r) => ticked.includes(r.id))
      .map((r) => ({ id: r.id, fabric: f.name, code: r.code, meters: r.remainingM, price: serviceRialOrZero(f.remnantPricePerM) })),
  );
  const total = estimateTotal(counted, remnants);
  const ready = person !== null && (counted.length > 0 || remnants.length > 0);

  return (
    <SettleFormDialog
      title="فروش پارچه"
      submitLabel="تسویه"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", counted.length === 0 && remnants.length === 0 && { label: "پارچه", field: "پارچه ۱" }]}
      wide
      onClose={onClose}
      onDone={onSold}
      settle={{
        title: `فروش پارچه — ${person?.displayName ?? ""}`,
        total,
        allowCredit: true,
        write: fabricSaleSettlement({
          personId: person?.id ?? "",
          lines: counted.map((r) => ({ itemId: r.itemId, meters: Number(r.meters) })),
          remnantRollIds: remnants.map((r) => r.id),
        }),
        success: (answer) => `فاکتور ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت و برش‌ها انجام شد`,
      }}
    >
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        {rows.map((r, i) => (
          <div key={i} className="flex items-end gap-2">
            <Field label="پارچه">
              <Select aria-label={`پارچه ${toPersianDigits(i + 1)}`} value={r.itemId} onChange={(e) => edit(i, { itemId: e.target.value })}>
                <option value="">انتخاب…</option>
                {fabrics.map((f) => (
                  <option key={f.id} value={f.id}>
                    {f.name}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="متر">
              <NumberInput
                aria-label={`متر ${toPersianDigits(i + 1)}`}
                rule={METRE_RULE}
                text={r.meters}
                onTextChange={(meters) => edit(i, { meters })}
              />
            </Field>
            <Button
              variant="ghost"
              size="sm"
              aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`}
              onClick={() => setRows((now) => now.filter((_, j) => j !== i))}
            >
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        ))}
        <Button variant="secondary" size="sm" onClick={() => setRows((now) => [...now, { itemId: "", meters: "" }])}>
          <Plus className="size-4" aria-hidden /> ردیف متری
        </Button>
        {remnants.length > 0 && (
          <p className="text-sm">
            {"تکه‌ها: "}
            <JoinedParts
              parts={remnants.map((r) => (
                <>
                  {r.fabric} <Code>{r.code}</Code> ({metres(r.meters)} متر)
                </>
              ))}
            />
          </p>
        )}
        <p className="font-semibold">
          {"جمع تقریبی: "}
          <Money value={total} />
        </p>
      </div>
    </SettleFormDialog>
  );
}

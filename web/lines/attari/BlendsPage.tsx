"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  cn,
  useRowEditor,
} from "@/frame/ui";
import { groupedNumber, readTypedNumber } from "@/framework/value";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
} from "@/shared/lookups";
import { ATTARI_LINE } from "./config";
import { partNeed, recipeProblem, type RecipePart } from "./model";
import { attariBlendsQuery } from "./queries";

/** One component of a blend with its share of the weight and its stock. */
export interface BlendPart {
  itemId: string;
  name: string;
  pct: number;
  stockKg: number;
}

/** A blend recipe with its estimated cost per kilogram and the output's sale price. */
export interface Blend {
  id: string;
  name: string;
  parts: BlendPart[];
  estCostPerKg: string;
  price: string;
  usage: string;
}

export const ATTARI_BLENDS_KEY = ["attari-blends"] as const;
const ITEMS_KEY = "attari-items";

export function BlendsPage() {
  return (
    <LineGate line={ATTARI_LINE}>
      <Blends />
    </LineGate>
  );
}

function Blends() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [making, setMaking] = useState<Blend | null>(null);
  const list = useQuery(attariBlendsQuery());
  const canMake = can("inventory.docs.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="ترکیب‌ها و دمنوش‌ها"
        description="نسخه هر ترکیب با درصد اجزا؛ ساخت به وزن دلخواه با کسر اجزا از انبار و بهای تمام‌شده"
        actions={can("inventory.items.manage") && <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              نسخه جدید
            </Button>}
      />
      <ListView query={list} items={list.data} empty={{ title: "نسخه‌ای ثبت نشده" }}>
        {(blends) => (
          <div className="grid gap-4 md:grid-cols-2">
            {blends.map((blend) => (
              <Card
                key={blend.id}
                title={blend.name}
                actions={
                  canMake && (
                    <Button size="sm" aria-label={`ساخت ${blend.name}`} onClick={() => setMaking(blend)}>
                      ساخت
                    </Button>
                  )
                }
              >
                <div className="flex flex-wrap gap-1">
                  {blend.parts.map((part) => (
                    <Badge key={part.itemId}>{`${part.name} ${groupedNumber(part.pct)}٪`}</Badge>
                  ))}
                </div>
                <p className="mt-2 text-sm">
                  {"بهای تخمینی هر کیلو "}
                  <Money value={blend.estCostPerKg} />
                  {"، قیمت فروش "}
                  <Money value={blend.price} />
                </p>
                {blend.usage && <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{blend.usage}</p>}
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <RecipeDialog onClose={() => setCreating(false)} />}
      {making && <MakeDialog blend={making} onClose={() => setMaking(null)} />}
    </div>
  );
}

function MakeDialog({ blend, onClose }: { blend: Blend; onClose: () => void }) {
  const qc = useQueryClient();
  const [text, setText] = useState("");
  const read = readTypedNumber(text, "lineMeasure");
  const kg = read.ok && read.value !== null ? Number(read.text) : 0;

  const make = async () => {
    await apiRequest("/attari/blends/make", { method: "POST", body: { blendId: blend.id, kg } });
    await invalidateAfterWrite(qc, ATTARI_BLENDS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ساخت ${blend.name}`}
      submitLabel="ساخت"
      submitDisabled={!(kg > 0)}
      successMessage={`${blend.name} ساخته شد`}
      onSubmit={make}
    >
      <Field label="وزن خروجی (کیلو)">
        <NumberInput aria-label="وزن ترکیب" rule="lineMeasure" text={text} onTextChange={(t) => setText(t)} />
      </Field>
      {kg > 0 && (
        <ul className="mt-3 space-y-1 text-sm">
          {blend.parts.map((part) => {
            const need = partNeed(kg, part.pct, part.stockKg);
            return (
              <li key={part.itemId} className={cn(need.short && "text-red-600 dark:text-red-400")}>
                {`${part.name}: ${groupedNumber(Number(need.kg))} کیلو (موجود ${groupedNumber(part.stockKg)})`}
              </li>
            );
          })}
        </ul>
      )}
    </FormDialog>
  );
}

function RecipeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const [name, setName] = useState("");
  const [outputItemId, setOutputItemId] = useState("");
  const [usage, setUsage] = useState("");
  const parts: RecipePart[] = rows.valid.map((r) => ({ itemId: r.itemId, pct: itemAmount(r) }));
  const problem = recipeProblem(parts);
  // A part whose percentage is no number stops the save rather than being left out of the recipe.
  const ready = name.trim().length >= 2 && outputItemId !== "" && parts.length > 0 && problem === null && !itemAmountRefused(rows.rows);

  const save = async () => {
    await apiRequest("/attari/blends", { method: "POST", body: { name, outputItemId, usage, parts } });
    await invalidateAfterWrite(qc, ATTARI_BLENDS_KEY);
  };

  return (
    <FormDialog open wide onClose={onClose} title="نسخه ترکیب" submitDisabled={!ready} successMessage="نسخه ذخیره شد" onSubmit={save}>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام ترکیب">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="کالای خروجی">
          <ItemSelect items={items} value={outputItemId} onChange={setOutputItemId} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="جزء" amountLabel="درصد" removeLabel="حذف جزء" />
      </div>
      <Field label="طرز مصرف" className="mt-3">
        <Input value={usage} onChange={(e) => setUsage(e.target.value)} />
      </Field>
      {problem && <p className="mt-2 text-sm text-red-600 dark:text-red-400">{problem}</p>}
    </FormDialog>
  );
}

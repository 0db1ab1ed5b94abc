"use client";

import { useState } from "react";
import { keepPreviousData, useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  Field,
  FormDialog,
  Input,
  NumberInput,
  ListView,
  PageHeader,
  useRowEditor,
  useSettledValue,
  useToast,
} from "@/frame/ui";
import { formatMeasure, joinParts, readLineNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import {
  ItemAmountRows,
  ItemSelect,
  PersonPicker,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type Person,
} from "@/shared/lookups";
import { RANG_FORMULAS_KEY, formulaKeys, formulasQuery } from "./queries";

/** A tint formula kept for a customer, for its reference volume. */
export interface TintFormula {
  id: string;
  code: string;
  name: string;
  personId: string | null;
  customer: string;
  base: string;
  liters: number | string;
  uses: number;
  colorants: Array<{ itemId: string; name: string; ml: number | string }>;
}

/** The service's answer to a mix posted as a quote or a sale. */
export interface MixDocument {
  type: string;
  number: number | string;
  total: string;
}

export { RANG_FORMULAS_KEY };
const ITEMS_KEY = "rang-items";

/** Volumes: at most two fraction digits, grouped. */
const volume = (v: number | string) => formatMeasure(v, { maxDecimals: 2, grouped: true });

export function TintPage() {
  const { can } = useSession();
  const [search, setSearch] = useState("");
  const [creating, setCreating] = useState(false);
  const [mixing, setMixing] = useState<TintFormula | null>(null);
  const searched = useSettledValue(search.trim());
  const list = useQuery({ ...formulasQuery(searched), placeholderData: keepPreviousData });
  const selling = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="فرمول تینت"
        description="فرمول رنگ‌های ساخته‌شده برای مشتریان و ساخت دوباره با هر حجم قوطی"
        actions={can("inventory.items.manage") && <Button onClick={() => setCreating(true)}>فرمول جدید</Button>}
      />
      <Input
        type="search"
        aria-label="جستجوی فرمول"
        placeholder="کد رنگ، نام یا موبایل مشتری…"
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      <ListView
        query={list}
        items={list.data}
        empty={
          searched
            ? { title: "فرمولی پیدا نشد" }
            : {
                title: "هنوز فرمولی ثبت نشده",
                action: can("inventory.items.manage") ? <Button onClick={() => setCreating(true)}>فرمول جدید</Button> : undefined,
              }
        }
      >
        {(formulas) => (
          <div className="grid gap-4 md:grid-cols-2">
            {formulas.map((f) => (
              <Card
                key={f.id}
                title={
                  <>
                    {`${f.name} — `}
                    <Code>{f.code}</Code>
                  </>
                }
                actions={
                  selling && (
                    <Button size="sm" aria-label={`ساخت ${f.name}`} onClick={() => setMixing(f)}>
                      ساخت
                    </Button>
                  )
                }
              >
                <p className="text-sm">
                  {joinParts([f.customer || "بدون مشتری", `پایه ${f.base}`, `مرجع ${volume(f.liters)} لیتر`])}
                  {f.uses > 0 && (
                    <span className="ms-2">
                      <Badge>{`${toPersianDigits(f.uses)} بار`}</Badge>
                    </span>
                  )}
                </p>
                <div className="mt-2 flex flex-wrap gap-1">
                  {f.colorants.map((c) => (
                    <Badge key={c.itemId} tone="blue">{`${c.name}: ${volume(c.ml)} میلی`}</Badge>
                  ))}
                </div>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewFormulaDialog onClose={() => setCreating(false)} />}
      {mixing && <MixDialog formula={mixing} onClose={() => setMixing(null)} />}
    </div>
  );
}

function MixDialog({ formula, onClose }: { formula: TintFormula; onClose: () => void }) {
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const [person, setPerson] = useState<Person | null>(null);
  const [baseItemId, setBaseItemId] = useState("");
  const [cansText, setCansText] = useState("1");
  const cans = readLineNumber(cansText, 0);
  const cansValue = cans.ok ? (cans.value ?? 0) : 0;
  const personId = formula.personId ?? person?.id ?? null;
  const ready = baseItemId !== "" && cansValue > 0 && personId !== null;
  const request = () => ({ formulaId: formula.id, baseItemId, cans: cansValue, personId });

  const sale = useQuotedSale<MixDocument>({
    inputs: { baseItemId, cans: cansValue, personId },
    quote: () => apiRequest<MixDocument>("/rang/mix", { method: "POST", body: { ...request(), mode: "quote" } }),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => ({ path: "/rang/mix", body: request() }),
    title: `ساخت ${formula.name}`,
    success: (answer) => `فاکتور ${toPersianDigits((answer as MixDocument).number)} صادر شد`,
    invalidate: [formulaKeys.all],
    onSold: onClose,
  });

  // Every press asks the service for a new quote, then settles it.
  const go = async () => {
    const quote = await sale.ask();
    if (!quote) return;
    toast(`پیش‌فاکتور ${toPersianDigits(quote.number)}`, "info");
    sale.settle();
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        onClose={onClose}
        title={
          <>
            {`ساخت ${formula.name} (`}
            <Code>{formula.code}</Code>
            {")"}
          </>
        }
        submitLabel="محاسبه و ادامه"
        submitDisabled={!ready}
        successMessage={null}
        onSubmit={async () => {
          await go();
          return false;
        }}
      >
        <div className="grid gap-3">
          {formula.personId === null && (
            <Field label="مشتری">
              <PersonPicker label="مشتری" value={person} onChange={setPerson} />
            </Field>
          )}
          <Field label="قوطی پایه">
            <ItemSelect items={items} value={baseItemId} onChange={setBaseItemId} />
          </Field>
          <Field label="تعداد قوطی" error={cans.ok ? undefined : cans.error}>
            <Input dir="ltr" inputMode="numeric" value={cansText} onChange={(e) => setCansText(e.target.value)} />
          </Field>
        </div>
      </FormDialog>
      {sale.dialog}
    </>
  );
}

function NewFormulaDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const [code, setCode] = useState("");
  const [name, setName] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  const [baseItemId, setBaseItemId] = useState("");
  const [litersText, setLitersText] = useState("1");
  const liters = readLineNumber(litersText);
  const ready =
    code.trim() !== "" && name.trim().length >= 2 && baseItemId !== "" && rows.valid.length > 0 && liters.ok && !itemAmountRefused(rows.rows);

  const save = async () => {
    await apiRequest("/rang/formulas", {
      method: "POST",
      body: {
        code,
        name,
        personId: person?.id ?? null,
        baseItemId,
        liters: liters.ok ? (liters.value ?? 0) : 0,
        colorants: rows.valid.map((r) => ({ itemId: r.itemId, ml: itemAmount(r) })),
      },
    });
    await invalidateAfterWrite(qc, formulaKeys.all);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="فرمول تینت"
      submitDisabled={!ready}
      successMessage="فرمول ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="کد رنگ">
          <CodeInput value={code} onChange={(e) => setCode(e.target.value)} />
        </Field>
        <Field label="نام رنگ">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="مشتری (اختیاری)">
          <PersonPicker label="مشتری (اختیاری)" value={person} onChange={setPerson} />
        </Field>
        <Field label="رنگ پایه">
          <ItemSelect items={items} value={baseItemId} onChange={setBaseItemId} />
        </Field>
        <Field label="حجم مرجع (لیتر)">
          <NumberInput dir="ltr" rule="lineQuantity" text={litersText} onTextChange={setLitersText} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="رنگدانه" amountLabel="میلی‌لیتر" />
      </div>
    </FormDialog>
  );
}

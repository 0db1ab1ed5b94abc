"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Code, CodeInput, Field, FormDialog, Input, NumberInput, useRowEditor, useToast } from "@/frame/ui";
import { readLineNumber, toPersianDigits } from "@/framework/value";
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
import { formulaKeys } from "./queries";
import { type TintFormula, type MixDocument, ITEMS_KEY, volume } from "./model";

export function MixDialog({ formula, onClose }: { formula: TintFormula; onClose: () => void }) {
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
        missing={[personId === null && "مشتری", baseItemId === "" && "قوطی پایه"]}
        submitDisabledReason={cansValue <= 0 ? { text: "«تعداد قوطی» باید بیشتر از صفر باشد", field: "تعداد قوطی" } : undefined}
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

export function NewFormulaDialog({ onClose }: { onClose: () => void }) {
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
      missing={[code.trim() === "" && "کد رنگ", name.trim() === "" && "نام رنگ", baseItemId === "" && "رنگ پایه"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام رنگ» دست‌کم دو حرف است", field: "نام رنگ" }
          : !liters.ok
            ? { text: "«حجم مرجع» را اصلاح کنید", field: "حجم مرجع (لیتر)" }
            : rows.valid.length === 0
              ? "دست‌کم یک رنگدانه بیفزایید"
              : itemAmountRefused(rows.rows)
                ? "مقدار ردیف‌ها را اصلاح کنید"
                : undefined
      }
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

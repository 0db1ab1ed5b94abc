"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Code, Field, FormDialog, Input, useFormState, useRowEditor, useToast } from "@/frame/ui";
import { readLineNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import {
  ItemAmountRows,
  ItemSelect,
  personField,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type Person,
} from "@/shared/lookups";
import { createFormula, quoteMix, mixSaleSettlement } from "./queries";
import { type TintFormula, type MixDocument } from "./model";

export function MixDialog({ formula, onClose }: { formula: TintFormula; onClose: () => void }) {
  const toast = useToast();
  const items = useItemsForSelect();
  const form = useFormState({ person: null as Person | null, baseItemId: "", cans: "1" });
  const { person, baseItemId, cans: cansText } = form.values;
  const cans = readLineNumber(cansText, 0);
  const cansValue = cans.ok ? (cans.value ?? 0) : 0;
  const personId = formula.personId ?? person?.id ?? null;
  const ready = baseItemId !== "" && cansValue > 0 && personId !== null;
  const request = () => ({ formulaId: formula.id, baseItemId, cans: cansValue, personId });

  const sale = useQuotedSale<MixDocument>({
    inputs: { baseItemId, cans: cansValue, personId },
    quote: () => quoteMix(request()),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => mixSaleSettlement(request()),
    title: `ساخت ${formula.name}`,
    success: (answer) => `فاکتور ${toPersianDigits((answer as MixDocument).number)} صادر شد`,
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
        form={form}
        fields={[
          personField<typeof form.values>("person", { label: "مشتری", hidden: formula.personId !== null }),
          {
            kind: "custom",
            key: "base",
            render: ({ values, set }) => (
              <Field label="قوطی پایه">
                <ItemSelect items={items} value={values.baseItemId} onChange={(id) => set("baseItemId", id)} />
              </Field>
            ),
          },
          {
            kind: "custom",
            key: "cans",
            render: ({ values, set }) => (
              <Field label="تعداد قوطی" error={cans.ok ? undefined : cans.error}>
                <Input dir="ltr" inputMode="numeric" value={values.cans} onChange={(e) => set("cans", e.target.value)} />
              </Field>
            ),
          },
        ]}
      />
      {sale.dialog}
    </>
  );
}

export function NewFormulaDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect();
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const form = useFormState({ code: "", name: "", person: null as Person | null, baseItemId: "", liters: "1" });
  const { code, name, person, baseItemId, liters: litersText } = form.values;
  const liters = readLineNumber(litersText);
  const ready =
    code.trim() !== "" && name.trim().length >= 2 && baseItemId !== "" && rows.valid.length > 0 && liters.ok && !itemAmountRefused(rows.rows);

  const save = async () => {
    await createFormula(qc, {
      code,
      name,
      personId: person?.id ?? null,
      baseItemId,
      liters: liters.ok ? (liters.value ?? 0) : 0,
      colorants: rows.valid.map((r) => ({ itemId: r.itemId, ml: itemAmount(r) })),
    });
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
      form={form}
      columns={2}
      fields={[
        { kind: "code", name: "code", label: "کد رنگ" },
        { kind: "text", name: "name", label: "نام رنگ" },
        personField<typeof form.values>("person", { label: "مشتری (اختیاری)" }),
        {
          kind: "custom",
          key: "base",
          render: ({ values, set }) => (
            <Field label="رنگ پایه">
              <ItemSelect items={items} value={values.baseItemId} onChange={(id) => set("baseItemId", id)} />
            </Field>
          ),
        },
        { kind: "number", name: "liters", label: "حجم مرجع (لیتر)", rule: "lineQuantity" },
      ]}
    >
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="رنگدانه" amountLabel="میلی‌لیتر" />
      </div>
    </FormDialog>
  );
}

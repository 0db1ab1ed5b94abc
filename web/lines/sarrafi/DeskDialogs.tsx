"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Badge, Field, FormDialog, Input, Money, useFormState, type FormField } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { foldNumberText, formatMoney, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import {
  FX_CURRENCIES,
  FX_CUSTODY_RULE,
  FX_QTY_RULE,
  custodyAmountText,
  fxUnits,
  nationalIdText,
  needsIdentification,
  tradeAmount,
  type FxDeskRow,
  type FxSide,
} from "./model";
import { addDeskCurrency, recordCustody, saveFxRate, type CustodyBody, fxTradeSettlement } from "./queries";

/** A person's hint in the pick lists here: the national id, else the mobile number. */
export const idOrMobile = (p: Person) => p.nationalId || p.mobile || "";

/** The customer of a desk form: the person picker hinting each person by `idOrMobile`, over the form's `person`. */
function partyField<V extends { person: Person | null }>(label: string): FormField<V> {
  return {
    kind: "custom",
    key: "person",
    render: ({ values, set }) => (
      <Field label={label}>
        <PersonPicker label={label} value={values.person} onChange={(p) => set("person", p as V["person"])} hint={idOrMobile} />
      </Field>
    ),
  };
}

export function TradeDialog({
  side,
  row,
  threshold,
  onClose,
}: {
  side: FxSide;
  row: FxDeskRow;
  threshold: bigint;
  onClose: () => void;
}) {
  const form = useFormState({ qty: "", person: null as Person | null, typedId: "" });
  const { qty, person, typedId } = form.values;
  const rate = serviceRialOrZero(side === "buy" ? row.buy : row.sell);
  const partyLabel = side === "buy" ? "فروشنده (الزامی)" : "خریدار";
  const amount = tradeAmount(qty, rate);
  const identify = needsIdentification(amount, threshold);
  const storedId = Boolean(person?.nationalId);
  const identified = !identify || (person !== null && (storedId || typedId.length === 10));
  const ready = amount !== null && amount !== 0n && (side === "sell" || person !== null) && identified;
  const sideLabel = side === "buy" ? "خرید" : "فروش";
  const qtyText = qty.trim();

  return (
    <SettleFormDialog
      title={`${sideLabel} ${row.name} به نرخ ${formatMoney(rate)}`}
      submitLabel={side === "buy" ? "پرداخت" : "دریافت"}
      submitDisabled={!ready}
      missing={[qty.trim() === "" && `مقدار (${row.code})`, side === "buy" && person === null && "فروشنده (الزامی)"]}
      submitDisabledReason={
        qty.trim() !== "" && (amount === null || amount === 0n)
          ? { text: "«مقدار» را اصلاح کنید", field: `مقدار (${row.code})` }
          : !identified
            ? person === null
              ? "بالای سقف، مشتری و کد ملی او لازم است"
              : { text: "«کد ملی مشتری» ده رقم است", field: "کد ملی مشتری (الزامی بالای سقف)" }
            : undefined
      }
      onClose={onClose}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: `${side === "buy" ? "پرداخت به مشتری" : "دریافت از مشتری"} — ${qtyText} ${row.code}`,
        write: fxTradeSettlement({
          side,
          code: row.code,
          qty: foldNumberText(qtyText, false),
          personId: person?.id ?? null,
          nationalId: typedId !== "" && identify && !storedId ? typedId : null,
        }),
        success: (answer) =>
          `${sideLabel} ${row.code} ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}`,
      }}
      form={form}
      fields={[
        {
          kind: "number",
          name: "qty",
          label: `مقدار (${row.code})`,
          hint: side === "sell" ? `موجودی ${fxUnits(row.own)}` : undefined,
          rule: FX_QTY_RULE,
          autoFocus: true,
        },
        partyField<typeof form.values>(partyLabel),
        {
          kind: "custom",
          key: "nationalId",
          hidden: !identify || storedId,
          render: ({ values, set }) => (
            <Field label="کد ملی مشتری (الزامی بالای سقف)">
              <Input kind="code" inputMode="numeric" value={values.typedId} onChange={(e) => set("typedId", nationalIdText(e.target.value))} />
            </Field>
          ),
        },
      ]}
    >
      <div className="flex flex-wrap items-center gap-2 text-sm">
        <span>
          مبلغ: <Money value={amount} />
        </span>
        {identify && <Badge tone="amber">شناسایی مشتری الزامی</Badge>}
      </div>
    </SettleFormDialog>
  );
}

export function RateDialog({ row, onClose }: { row: FxDeskRow; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    buy: (row.buy !== null ? serviceRialOrZero(row.buy) : null) as bigint | null,
    sell: (row.sell !== null ? serviceRialOrZero(row.sell) : null) as bigint | null,
  }));
  const { buy, sell } = form.values;
  const ready = buy !== null && sell !== null && sell >= buy;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`نرخ روز ${row.name}`}
      submitLabel="ثبت نرخ"
      submitDisabled={!ready}
      missing={[buy === null && "نرخ خرید", sell === null && "نرخ فروش"]}
      submitDisabledReason={buy !== null && sell !== null && sell < buy ? { text: "«نرخ فروش» کمتر از نرخ خرید است", field: "نرخ فروش" } : undefined}
      successMessage={`نرخ ${row.code} به‌روز شد`}
      onSubmit={async () => {
        if (!ready) return false;
        await saveFxRate(qc, { code: row.code.toLowerCase(), buy: buy.toString(), sell: sell.toString() });
      }}
      form={form}
      fields={[
        { kind: "money", name: "buy", label: "نرخ خرید" },
        { kind: "money", name: "sell", label: "نرخ فروش" },
      ]}
    />
  );
}

export function CustodyDialog({ row, onClose }: { row: FxDeskRow; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ person: null as Person | null, kind: "deposit" as "deposit" | "withdraw", amount: "", note: "" });
  const { person, kind, amount, note } = form.values;
  const sent = custodyAmountText(amount, kind === "withdraw");
  const ready = person !== null && sent !== null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`امانت ارزی ${row.name}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", amount.trim() === "" && `مقدار (${row.code})`]}
      submitDisabledReason={amount.trim() !== "" && sent === null ? { text: "«مقدار» را اصلاح کنید", field: `مقدار (${row.code})` } : undefined}
      successMessage="امانت ارزی ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        const body: CustodyBody = { personId: person.id, code: row.code, amount: sent };
        if (note.trim() !== "") body.note = note.trim();
        await recordCustody(qc, body);
      }}
      form={form}
      fields={[
        partyField<typeof form.values>("مشتری"),
        {
          kind: "select",
          name: "kind",
          label: "نوع",
          options: [
            { value: "deposit", label: "سپرده" },
            { value: "withdraw", label: "برداشت" },
          ],
        },
        { kind: "number", name: "amount", label: `مقدار (${row.code})`, rule: FX_CUSTODY_RULE },
        { kind: "text", name: "note", label: "توضیح" },
      ]}
    >
      <p className="text-sm text-gray-600 dark:text-gray-400">امانت ارزی جزء دارایی صرافی نیست و در حساب‌های انتظامی نگهداری می‌شود.</p>
    </FormDialog>
  );
}

export function CurrencyDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ code: FX_CURRENCIES[0].code as string });
  const { code } = form.values;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ارز جدید"
      submitLabel="افزودن"
      successMessage="ارز اضافه شد؛ نرخ روز را ثبت کنید"
      onSubmit={async () => {
        await addDeskCurrency(qc, code);
      }}
      form={form}
      fields={[{ kind: "select", name: "code", label: "ارز", options: FX_CURRENCIES.map((c) => ({ value: c.code, label: `${c.name} (${c.code})` })) }]}
    />
  );
}

"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Badge, Field, FormDialog, Input, Money, MoneyInput, NumberInput, Select } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { RATES_KEY } from "@/archetypes/rates";
import { foldNumberText, formatMoney, toPersianDigits } from "@/framework/value";
import {
  FX_CURRENCIES,
  FX_CUSTODY_RULE,
  FX_QTY_RULE,
  custodyAmountText,
  fxUnits,
  nationalIdText,
  needsIdentification,
  rialOf,
  tradeAmount,
  type FxDeskRow,
  type FxSide,
} from "./model";
import { WRITES } from "./queries";

/** A person's hint in the pick lists here: the national id, else the mobile number. */
export const idOrMobile = (p: Person) => p.nationalId || p.mobile || "";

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
  const [qty, setQty] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  const [typedId, setTypedId] = useState("");
  const rate = rialOf(side === "buy" ? row.buy : row.sell);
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
        path: "/sarrafi/trades",
        body: {
          side,
          code: row.code,
          qty: foldNumberText(qtyText, false),
          personId: person?.id ?? null,
          nationalId: typedId !== "" && identify && !storedId ? typedId : null,
        },
        member: "payments",
        success: (answer) =>
          `${sideLabel} ${row.code} ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}`,
        invalidate: WRITES,
      }}
    >
      <Field label={`مقدار (${row.code})`} hint={side === "sell" ? `موجودی ${fxUnits(row.own)}` : undefined}>
        <NumberInput data-autofocus text={qty} rule={FX_QTY_RULE} onTextChange={(t) => setQty(t)} />
      </Field>
      <Field label={side === "buy" ? "فروشنده (الزامی)" : "خریدار"}>
        <PersonPicker label={side === "buy" ? "فروشنده (الزامی)" : "خریدار"} value={person} onChange={setPerson} hint={idOrMobile} />
      </Field>
      {identify && !storedId && (
        <Field label="کد ملی مشتری (الزامی بالای سقف)">
          <Input kind="code" inputMode="numeric" value={typedId} onChange={(e) => setTypedId(nationalIdText(e.target.value))} />
        </Field>
      )}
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
  const [buy, setBuy] = useState<bigint | null>(row.buy !== null ? rialOf(row.buy) : null);
  const [sell, setSell] = useState<bigint | null>(row.sell !== null ? rialOf(row.sell) : null);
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
        await apiRequest("/x/rates", { method: "POST", body: { code: row.code.toLowerCase(), buy: buy.toString(), sell: sell.toString() } });
        await invalidateAfterWrite(qc, ...WRITES, RATES_KEY);
      }}
    >
      <Field label="نرخ خرید">
        <MoneyInput value={buy} onValueChange={setBuy} />
      </Field>
      <Field label="نرخ فروش">
        <MoneyInput value={sell} onValueChange={setSell} />
      </Field>
    </FormDialog>
  );
}

export function CustodyDialog({ row, onClose }: { row: FxDeskRow; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [kind, setKind] = useState<"deposit" | "withdraw">("deposit");
  const [amount, setAmount] = useState("");
  const [note, setNote] = useState("");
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
        const body: Record<string, unknown> = { personId: person.id, code: row.code, amount: sent };
        if (note.trim() !== "") body.note = note.trim();
        await apiRequest("/sarrafi/custody", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="مشتری">
        <PersonPicker label="مشتری" value={person} onChange={setPerson} hint={idOrMobile} />
      </Field>
      <Field label="نوع">
        <Select value={kind} onChange={(e) => setKind(e.target.value as "deposit" | "withdraw")}>
          <option value="deposit">سپرده</option>
          <option value="withdraw">برداشت</option>
        </Select>
      </Field>
      <Field label={`مقدار (${row.code})`}>
        <NumberInput text={amount} rule={FX_CUSTODY_RULE} onTextChange={(t) => setAmount(t)} />
      </Field>
      <Field label="توضیح">
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
      <p className="text-sm text-gray-600 dark:text-gray-400">امانت ارزی جزء دارایی صرافی نیست و در حساب‌های انتظامی نگهداری می‌شود.</p>
    </FormDialog>
  );
}

export function CurrencyDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [code, setCode] = useState(FX_CURRENCIES[0].code);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ارز جدید"
      submitLabel="افزودن"
      successMessage="ارز اضافه شد؛ نرخ روز را ثبت کنید"
      onSubmit={async () => {
        await apiRequest("/sarrafi/currencies", { method: "POST", body: { code } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="ارز">
        <Select value={code} onChange={(e) => setCode(e.target.value)}>
          {FX_CURRENCIES.map((c) => (
            <option key={c.code} value={c.code}>{`${c.name} (${c.code})`}</option>
          ))}
        </Select>
      </Field>
    </FormDialog>
  );
}

"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import type { RialAmount } from "@/framework/value";
import { Button, CodeInput, DateInput, Field, Input, MoneyInput, Select } from "@/frame/ui";
import { bankAccountLabel, type BankAccount, type CashBox, type PosTerminal } from "@/shared/treasury";
import { PAYMENT_METHOD_LABELS } from "@/shared/vocabulary";
import { SETTLEMENT_METHODS, withMethod, type ChequeInfo, type PaymentLine, type SettlementDefaults, type SettlementMethod } from "./payments";

const chequeOf = (line: PaymentLine): ChequeInfo => line.cheque ?? { number: "", dueDate: "" };

/** The amount box of a line: clearing it gives 0 while the box stays empty. */
function LineAmount({ amount, onChange, autoFocus }: { amount: RialAmount; onChange: (v: RialAmount) => void; autoFocus: boolean }) {
  const [cleared, setCleared] = useState(false);
  return (
    <MoneyInput
      aria-label="مبلغ"
      autoFocus={autoFocus}
      data-autofocus={autoFocus || undefined}
      value={cleared && amount === 0n ? null : amount}
      onValueChange={(v) => {
        setCleared(v === null);
        onChange(v ?? 0n);
      }}
    />
  );
}

/** The active places a line may name: cash boxes, card readers, bank accounts. */
export interface LinePlaces {
  boxes: CashBox[];
  terminals: PosTerminal[];
  banks: BankAccount[];
}

type LineChange = (change: (line: PaymentLine) => PaymentLine) => void;

/** One payment line: its method and amount, the place it goes to, and a method's own boxes (a reference, a cheque). */
export function PaymentLineRow({
  line,
  places,
  defaults,
  autoFocus,
  onChange,
  onRemove,
}: {
  line: PaymentLine;
  places: LinePlaces;
  defaults: SettlementDefaults;
  autoFocus: boolean;
  onChange: LineChange;
  /** Absent for the only line. */
  onRemove?: () => void;
}) {
  return (
    <div className="grid grid-cols-1 gap-2 rounded-lg border border-gray-200 p-3 sm:grid-cols-4 dark:border-gray-700">
      <Field label="روش">
        <Select value={line.method} onChange={(e) => onChange((l) => withMethod(l, e.target.value as SettlementMethod, defaults))}>
          {SETTLEMENT_METHODS.map((m) => (
            <option key={m} value={m}>
              {PAYMENT_METHOD_LABELS[m]}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="مبلغ">
        <LineAmount amount={line.amount} autoFocus={autoFocus} onChange={(amount) => onChange((l) => ({ ...l, amount }))} />
      </Field>
      <LinePlace line={line} places={places} onChange={onChange} />
      {(line.method === "pos" || line.method === "card" || line.method === "transfer") && (
        <Field label="شماره پیگیری">
          <CodeInput value={line.reference ?? ""} onChange={(e) => onChange((l) => ({ ...l, reference: e.target.value }))} />
        </Field>
      )}
      {line.method === "cheque" && <ChequeFields line={line} onChange={onChange} />}
      {onRemove && (
        <div className="flex items-end sm:col-span-4">
          <Button variant="ghost" size="sm" onClick={onRemove}>
            <Trash2 className="h-4 w-4" aria-hidden /> حذف
          </Button>
        </div>
      )}
    </div>
  );
}

/** Where a line's money goes: the cash box, the card reader or the bank account its method takes; nothing for a cheque. */
function LinePlace({ line, places, onChange }: { line: PaymentLine; places: LinePlaces; onChange: LineChange }) {
  if (line.method === "cash") {
    return (
      <Field label="صندوق">
        <Select value={line.cashBoxId ?? ""} onChange={(e) => onChange((l) => ({ ...l, cashBoxId: e.target.value || undefined }))}>
          <option value="">—</option>
          {places.boxes.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  if (line.method === "pos") {
    return (
      <Field label="کارت‌خوان">
        <Select
          value={line.posTerminalId ?? ""}
          onChange={(e) => onChange((l) => ({ ...l, posTerminalId: e.target.value || undefined }))}
        >
          <option value="">—</option>
          {places.terminals.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  if (line.method === "card" || line.method === "transfer") {
    return (
      <Field label="حساب بانکی">
        <Select
          value={line.bankAccountId ?? ""}
          onChange={(e) => onChange((l) => ({ ...l, bankAccountId: e.target.value || undefined }))}
        >
          <option value="">—</option>
          {places.banks.map((b) => (
            <option key={b.id} value={b.id}>
              {bankAccountLabel(b)}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  return null;
}

/** A cheque line's number, due date, bank and Sayad id. */
function ChequeFields({ line, onChange }: { line: PaymentLine; onChange: LineChange }) {
  const setCheque = (patch: Partial<ChequeInfo>) => onChange((l) => ({ ...l, cheque: { ...chequeOf(l), ...patch } }));
  return (
    <>
      <Field label="شماره چک">
        <CodeInput value={line.cheque?.number ?? ""} onChange={(e) => setCheque({ number: e.target.value })} />
      </Field>
      <Field label="سررسید">
        <DateInput value={line.cheque?.dueDate || null} onValueChange={(d) => setCheque({ dueDate: d ?? "" })} />
      </Field>
      <Field label="بانک">
        <Input value={line.cheque?.bankName ?? ""} onChange={(e) => setCheque({ bankName: e.target.value })} />
      </Field>
      <Field label="شناسه صیادی">
        <CodeInput inputMode="numeric" maxLength={16} value={line.cheque?.sayadId ?? ""} onChange={(e) => setCheque({ sayadId: e.target.value })} />
      </Field>
    </>
  );
}

"use client";

import { useRef, useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, Check, Code, Field, FormDialog, Input, Money, useFormState, useRowEditor, ViewDialog } from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { sendKeyed, useMoneySubmission, useQuotedSale } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { dayText, type LaundryOrder, type LaundryPiece, type LaundryQuote, muted } from "./model";
import {
  laundryWritten,
  pieceDamageRequest,
  quoteLaundry,
  registerLaundryIntake,
  laundryIntakeSettlement,
} from "./queries";

export function TagsDialog({ order, onClose }: { order: LaundryOrder; onClose: () => void }) {
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={"برچسب‌های پذیرش " + toPersianDigits(order.number)}
      actions={[{ label: "چاپ برچسب‌ها", onClick: () => window.print() }]}
      closeLabel="انصراف"
    >
      <div className="print-area grid gap-3 sm:grid-cols-2">
        {order.pieces.map((p) => (
          <div key={p.id} className="rounded-lg border border-gray-300 p-3 text-center dark:border-gray-600" data-testid="laundry-tag">
            <div className="font-mono text-2xl font-bold">
              <Code>{p.tag}</Code>
            </div>
            <div className="text-sm">{joinParts([p.name, ...(p.color ? [p.color] : [])])}</div>
            <div className={muted}>{order.customer}</div>
          </div>
        ))}
      </div>
    </ViewDialog>
  );
}

interface PieceRow {
  item: Item | null;
  color: string;
  note: string;
  stain: boolean;
}

const emptyPiece = (): PieceRow => ({ item: null, color: "", note: "", stain: false });
const hasService = (r: PieceRow) => r.item !== null;

export function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [express, setExpress] = useState(false);
  // Any edit of a row prices another intake, even one of a row not sent yet.
  const dropQuote = useRef<() => void>(() => {});
  const rows = useRowEditor<PieceRow>({ empty: emptyPiece, isValid: hasService, onChange: () => dropQuote.current() });

  const intakeBody = {
    personId: person?.id ?? "",
    express,
    pieces: rows.valid.map((r) => ({
      itemId: r.item?.id ?? "",
      ...(r.color.trim() ? { color: r.color.trim() } : {}),
      ...(r.note.trim() ? { note: r.note.trim() } : {}),
      stain: r.stain,
    })),
  };
  const registered = (answer: unknown) => {
    const a = (answer ?? {}) as { number?: unknown; tags?: unknown };
    const tags = Array.isArray(a.tags) ? a.tags.map(String).join("، ") : "";
    return `پذیرش ${toPersianDigits(a.number ?? "")} ثبت شد — برچسب‌ها: ${tags}`;
  };
  const sale = useQuotedSale<LaundryQuote>({
    inputs: intakeBody,
    quote: () => quoteLaundry(intakeBody),
    amount: (q) => q.total,
    allowCredit: false,
    mode: false,
    sale: () => laundryIntakeSettlement(intakeBody),
    title: "پیش‌پرداخت خشکشویی",
    success: registered,
    closeOnFailure: true,
    onSold: onClose,
  });
  dropQuote.current = sale.drop;
  const quotable = person !== null && intakeBody.pieces.length > 0;
  const quoted = quotable && sale.quote !== null;

  const registerOnDelivery = async () => {
    if (!quoted) return false;
    return registerLaundryIntake(qc, intakeBody);
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="پذیرش لباس"
        submitLabel="پیش‌پرداخت و ثبت"
        submitDisabled={!quoted}
        missing={[person === null && "مشتری"]}
        submitDisabledReason={
          person !== null && !quotable
            ? { text: "دست‌کم یک لباس بیفزایید", field: "خدمت ۱" }
            : quotable && !quoted
              ? "ابتدا قیمت را محاسبه کنید"
              : undefined
        }
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[
          { label: "محاسبه", disabled: !quotable, loading: sale.quoting, onClick: () => void sale.ask() },
          { label: "ثبت (پرداخت در تحویل)", disabled: !quoted, onSubmit: registerOnDelivery, successMessage: registered },
        ]}
      >
        <div className="flex flex-wrap items-end gap-3">
          <Field label="مشتری" className="min-w-64 flex-1">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Check className="flex items-center gap-2 pb-2 text-sm" label="فوری" checked={express} onCheckedChange={setExpress} />
        </div>
        <div className="mt-3 space-y-2">
          {rows.rows.map((row, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2" data-testid={`piece-${i + 1}`}>
                <Field label="نوع لباس/خدمت" className="min-w-56 flex-1">
                  <ItemPicker label={`خدمت ${n}`} kind="service" value={row.item} onChange={(item) => rows.update(i, { item })} />
                </Field>
                <Field label="رنگ">
                  <Input aria-label={`رنگ ${n}`} value={row.color} onChange={(e) => rows.update(i, { color: e.target.value })} />
                </Field>
                <Field label="یادداشت">
                  <Input aria-label={`یادداشت ${n}`} value={row.note} onChange={(e) => rows.update(i, { note: e.target.value })} />
                </Field>
                <Check
                  className="flex items-center gap-2 pb-2 text-sm"
                  label="لکه‌بری"
                  aria-label={`لکه‌بری ${n}`}
                  checked={row.stain}
                  onCheckedChange={(stain) => rows.update(i, { stain })}
                />
                <Button variant="ghost" aria-label={`حذف قطعه ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
          <Button variant="secondary" size="sm" onClick={rows.add}>
            <Plus className="size-4" aria-hidden />
            قطعه
          </Button>
        </div>
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="laundry-quote">
            {"مبلغ "}
            <Money value={sale.quote.total} />
            {"، تحویل " + dayText(sale.quote.dueAt)}
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}

export function DamageDialog({ piece, onClose }: { piece: LaundryPiece; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState({ amount: null as bigint | null, note: "" });
  const { amount, note } = form.values;
  const ready = amount !== null && amount > 0n && note.trim().length >= 2;

  return (
    <FormDialog
      open
      onClose={onClose}
      title={
        <>
          {"خسارت قطعه "}
          <Code>{piece.tag}</Code>
          {" — " + piece.name}
        </>
      }
      submitLabel="ثبت خسارت"
      submitDisabled={!ready}
      missing={[amount === null && "مبلغ خسارت", note.trim() === "" && "شرح"]}
      submitDisabledReason={
        amount !== null && amount <= 0n
          ? { text: "«مبلغ خسارت» باید بیشتر از صفر باشد", field: "مبلغ خسارت" }
          : note.trim().length === 1
            ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
            : undefined
      }
      successMessage="خسارت به حساب مشتری منظور شد"
      form={form}
      fields={[
        { kind: "money", name: "amount", label: "مبلغ خسارت" },
        { kind: "text", name: "note", label: "شرح" },
      ]}
      onSubmit={async () => {
        if (!ready) return false;
        // The compensation is credited to the customer: one key for this entry, kept across retries.
        await submission.attempt(pieceDamageRequest(piece.id, { amount: amount.toString(), note: note.trim() }), sendKeyed);
        await laundryWritten(qc);
      }}
    />
  );
}

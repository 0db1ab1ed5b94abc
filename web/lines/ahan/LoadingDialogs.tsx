"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Code,
  Button,
  ConfirmDialog,
  Dialog,
  ErrorState,
  Field,
  FormDialog,
  Input,
  JoinedParts,
  Money,
  MoneyInput,
  NumberInput,
  QueryError,
  Select,
  useFormState,
  useRowEditor,
} from "@/frame/ui";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { ScaleWeightField } from "@/devices-pos/platform";
import { personField, type Person } from "@/shared/lookups";
import { loadingEstimate, weightText } from "./model";
import { ahanBoardQuery, createLoading, weighLoading } from "./queries";
import {
  LOADING_PRICING,
  typedWeight,
  weightValue,
  type LoadingPricing,
  type SteelLoading,
  type WeighStage,
} from "./loadingNotes";

export function WeighDialog({ loading, stage, onClose }: { loading: SteelLoading; stage: WeighStage; onClose: () => void }) {
  const qc = useQueryClient();
  const [text, setText] = useState("");
  const kg = weightValue(text);
  const ready = Number.isFinite(kg) && kg > 0;
  const tare = loading.tareKg === null || loading.tareKg === undefined ? null : Number(loading.tareKg);
  const net = stage === "gross" && tare !== null && Number.isFinite(kg) && kg > tare ? Math.round((kg - tare) * 1000) / 1000 : null;

  const save = async () => {
    if (!ready) return false;
    const answer = await weighLoading(qc, loading.id, { stage, kg: typedWeight(text) });
    return stage === "tare" ? "وزن خالی ثبت شد" : `وزن خالص ${weightText(answer?.netKg ?? "0")} کیلو`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${stage === "tare" ? "وزن خالی" : "وزن پر"} — حواله ${toPersianDigits(loading.number)}`}
      submitLabel="ثبت وزن"
      submitDisabled={!ready}
      missing={[text.trim() === "" && "وزن (کیلوگرم)"]}
      submitDisabledReason={text.trim() !== "" ? { text: "وزن باید بیشتر از صفر باشد", field: "وزن (کیلوگرم)" } : undefined}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    >
      <p className="mb-3 text-sm" data-testid="weigh-head">
        <JoinedParts
          parts={[
            loading.person.displayName,
            loading.plate ? <Code>{loading.plate}</Code> : "بدون پلاک",
            `وزن تئوری بار ${weightText(loading.theoreticalKg)} کیلو`,
            ...(stage === "gross" && loading.tareKg ? [`وزن خالی ${weightText(loading.tareKg)}`] : []),
          ]}
        />
      </p>
      <ScaleWeightField value={text} onChange={setText} />
      {net !== null && <p className="mt-2 text-sm font-medium">{`خالص ${weightText(net)} کیلو`}</p>}
    </FormDialog>
  );
}

export interface NoteRow {
  itemId: string;
  pieces: string;
}

export const emptyRow = (): NoteRow => ({ itemId: "", pieces: "" });

export const rowValid = (r: NoteRow) => r.itemId !== "" && weightValue(r.pieces) > 0;

const PRICING_OPTIONS = (Object.keys(LOADING_PRICING) as LoadingPricing[]).map((p) => ({ value: p, label: LOADING_PRICING[p].label }));

export function NewLoadingDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const board = useQuery(ahanBoardQuery());
  const rows = useRowEditor<NoteRow>({ empty: emptyRow, isValid: rowValid });
  const form = useFormState<{ person: Person | null; pricing: string }>({ person: null, pricing: "weighed" });
  const person = form.values.person;
  const pricing = form.values.pricing as LoadingPricing;
  const [driver, setDriver] = useState("");
  const [plate, setPlate] = useState("");
  const [phone, setPhone] = useState("");
  const [destination, setDestination] = useState("");
  const [cutsText, setCutsText] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);

  const cuts = readTypedNumber(typedWeight(cutsText));
  const cutsError = cuts.ok ? null : "عدد نامعتبر: " + cutsText;
  const badPieces = rows.rows.some((r) => r.pieces.trim() !== "" && !Number.isFinite(weightValue(r.pieces)));
  const ready = person !== null && rows.valid.length > 0 && cutsError === null && !badPieces;

  const sections = board.data ?? [];
  const byId = new Map(sections.map((s) => [s.itemId, s]));
  const estimate =
    rows.valid.length > 0
      ? loadingEstimate(
          rows.valid.flatMap((r) => {
            const s = byId.get(r.itemId);
            return s ? [{ pieces: weightValue(r.pieces), pieceKg: s.pieceKg, pricePerPiece: s.pricePerPiece }] : [];
          }),
        )
      : null;

  const save = async () => {
    if (!person || !cuts.ok) return false;
    await createLoading(qc, {
      personId: person.id,
      lines: rows.valid.map((r) => ({ itemId: r.itemId, pieces: typedWeight(r.pieces) })),
      pricing,
      driver,
      plate,
      phone,
      destination,
      cuts: cuts.value === null ? 0 : Number(cuts.value),
      freight: freight === null ? null : freight.toString(),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="حواله بارگیری جدید"
      submitLabel="ثبت حواله"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", rows.valid.length === 0 && { label: "مقطع", field: "مقطع ردیف ۱" }]}
      submitDisabledReason={
        cutsError !== null
          ? { text: "«تعداد برش» را اصلاح کنید", field: "تعداد برش" }
          : badPieces
            ? "تعداد شاخه/برگ ردیف‌ها را اصلاح کنید"
            : undefined
      }
      onSubmit={save}
      successMessage="حواله ثبت شد"
      form={form}
      columns={2}
      fields={[
        personField<{ person: Person | null; pricing: string }>("person", { label: "مشتری", placeholder: "جستجوی مشتری…" }),
        { kind: "select", name: "pricing", label: "نوع فروش", options: PRICING_OPTIONS },
      ]}
    >
      <div className="mt-3 space-y-2">
        <QueryError query={board} />
        {rows.rows.map((row, i) => {
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label="مقطع" className="min-w-56 flex-1">
                <Select aria-label={`مقطع ردیف ${toPersianDigits(i + 1)}`} value={row.itemId} onChange={(e) => rows.update(i, { itemId: e.target.value })}>
                  <option value="">انتخاب مقطع…</option>
                  {sections.map((s) => (
                    <option key={s.itemId} value={s.itemId}>
                      {`${s.name} — ${toPersianDigits(s.stockPieces)} ${s.pieceUnit} موجود`}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label="تعداد شاخه/برگ">
                <NumberInput
                  aria-label={`تعداد ردیف ${toPersianDigits(i + 1)}`}
                  rule="scaleWeight"
                  text={row.pieces}
                  onTextChange={(pieces) => rows.update(i, { pieces })}
                />
              </Field>
              <Button
                variant="ghost"
                aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`}
                disabled={!rows.canRemove}
                onClick={() => rows.remove(i)}
              >
                <Trash2 className="size-4" aria-hidden />
              </Button>
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          ردیف
        </Button>
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-3">
        <Field label="راننده">
          <Input value={driver} onChange={(e) => setDriver(e.target.value)} />
        </Field>
        <Field label="پلاک">
          <Input kind="code" value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="موبایل راننده">
          <Input kind="phone" value={phone} onChange={(e) => setPhone(e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input value={destination} onChange={(e) => setDestination(e.target.value)} />
        </Field>
        <Field label="تعداد برش" error={cutsError ?? undefined}>
          <Input dir="ltr" inputMode="numeric" value={cutsText} onChange={(e) => setCutsText(e.target.value)} />
        </Field>
        <Field label="کرایه حمل">
          <MoneyInput value={freight} onValueChange={setFreight} />
        </Field>
      </div>
      {estimate && (
        <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="loading-estimate">
          {`وزن تئوری ${weightText(estimate.kg)} کیلو (${toPersianDigits(estimate.tons)} تن)، مبلغ تقریبی کالا `}
          <Money value={estimate.amount} />
        </p>
      )}
    </FormDialog>
  );
}

/** Asks before a loading is cancelled. */
export function CancelLoadingDialog({ open, onClose, onConfirm }: { open: boolean; onClose: () => void; onConfirm: () => Promise<unknown> }) {
  return (
    <ConfirmDialog
      open={open}
      onClose={onClose}
      title="لغو حواله"
      confirmLabel="لغو حواله"
      cancelLabel="خیر"
      onConfirm={onConfirm}
      successMessage="حواله لغو شد"
    >
      <p>این حواله لغو می‌شود و قابل توزین یا فاکتور نیست.</p>
    </ConfirmDialog>
  );
}

/** Why the invoice's preview was refused: the answer to a press, not a read, so nothing to retry. */
export function PreviewErrorDialog({ open, message, onClose }: { open: boolean; message: string; onClose: () => void }) {
  return (
    <Dialog open={open} onClose={onClose} title="صدور فاکتور">
      <ErrorState message={message} />
    </Dialog>
  );
}

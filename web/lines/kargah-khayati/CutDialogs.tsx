"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import {
  EmptyState,
  Field,
  FormDialog,
  NumberInput,
  RecordView,
  Table,
  TableHead,
  Td,
  useFormState,
  useToast,
} from "@/frame/ui";
import { useMatrix } from "@/archetypes/matrix";
import { type Item, itemField, ItemPicker, type Person, personField } from "@/shared/lookups";
import { joinParts, readTypedNumber, toPersianDigits } from "@/framework/value";
import { cutPreview, metresText, type GarmentCut, type SewingDispatch, muted } from "./model";
import { createCut, cutsWritten, dispatchCut, receiveDispatch } from "./queries";


/** A typed count: 0 when empty, null when it does not read. */
function countOf(text: string): number | null {
  const read = readTypedNumber(text, "count");
  if (!read.ok) return null;
  return read.value === null ? 0 : Number(read.text);
}

/** Typed counts by id, empty as 0; null when one does not read. */
function countMap(texts: Record<string, string>, ids: readonly string[]): Record<string, number> | null {
  const out: Record<string, number> = {};
  for (const id of ids) {
    const n = countOf(texts[id] ?? "");
    if (n === null) return null;
    out[id] = n;
  }
  return out;
}

const variantLabel = (attrs: Record<string, string>) => Object.values(attrs ?? {}).join(" / ");

export function NewCutDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ model: null as Item | null, fabric: null as Item | null, layers: "", marker: "", waste: "3" });
  const { model, fabric, layers, marker, waste } = form.values;
  const [ratios, setRatios] = useState<Record<string, string>>({});
  const matrix = useMatrix(model ? String(model.id) : null);
  const variants = matrix.data?.variants ?? [];

  const pickModel = (item: Item | null) => {
    if (String(item?.id ?? "") !== String(model?.id ?? "")) setRatios({});
    form.set("model", item);
  };

  const layersRead = readTypedNumber(layers, "count");
  const markerRead = readTypedNumber(marker, "quantity");
  const wasteRead = readTypedNumber(waste, "percent");
  const ratio = countMap(ratios, variants.map((v) => v.id));
  const readable = layersRead.ok && markerRead.ok && wasteRead.ok && ratio !== null;
  const preview = readable
    ? cutPreview(
        Object.values(ratio).map(BigInt),
        layersRead.value ?? 0n,
        markerRead.value ?? 0n,
        wasteRead.value ?? 0n,
      )
    : null;
  const ready =
    model !== null &&
    fabric !== null &&
    preview !== null &&
    (layersRead.ok && layersRead.value !== null && layersRead.value > 0n) &&
    (markerRead.ok && markerRead.value !== null && markerRead.value > 0n) &&
    preview.pieces > 0n;

  const submit = async () => {
    if (!ready || !layersRead.ok || !markerRead.ok || !wasteRead.ok) return false;
    const answer = await createCut({
      modelItemId: model.id,
      fabricItemId: fabric.id,
      layers: Number(layersRead.text),
      markerM: Number(markerRead.text),
      wastePct: wasteRead.value === null ? 0 : Number(wasteRead.text),
      ratio,
    });
    toast(`برش ${toPersianDigits(answer?.number ?? "")} ثبت و مواد از انبار کسر شد`, "success");
    await cutsWritten(qc);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="سفارش برش"
      submitLabel="ثبت برش"
      submitDisabled={!ready}
      missing={[model === null && "مدل", fabric === null && "پارچه", layers.trim() === "" && "تعداد لایه", marker.trim() === "" && "طول مارکر (متر)"]}
      submitDisabledReason={
        readable && preview !== null && preview.pieces <= 0n
          ? "نسبت سایزها و لایه‌ها قطعه‌ای نمی‌سازد"
          : ratio === null
            ? "نسبت سایزها را اصلاح کنید"
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
      form={form}
      columns={2}
      fields={[
        {
          // A new model clears the size ratios typed for the last one.
          kind: "custom",
          key: "model",
          render: () => (
            <Field label="مدل">
              <ItemPicker label="مدل" placeholder="مدل…" value={model} onChange={pickModel} />
            </Field>
          ),
        },
        itemField<typeof form.values>("fabric", { label: "پارچه", placeholder: "پارچه…" }),
        {
          // Named by its own label: the box's refusal is drawn inside the field's label.
          kind: "custom",
          key: "layers",
          render: ({ set }) => (
            <Field label="تعداد لایه">
              <NumberInput aria-label="تعداد لایه" rule="count" text={layers} onTextChange={(t) => set("layers", t)} />
            </Field>
          ),
        },
        { kind: "number", name: "marker", label: "طول مارکر (متر)", rule: "quantity" },
        { kind: "number", name: "waste", label: "درصد پرت", rule: "percent" },
      ]}
    >
      {model && (
        <div className="mt-3 space-y-2">
          <h3 className="text-sm font-medium">نسبت سایز در هر لایه</h3>
          <RecordView query={matrix}>
            {() =>
              variants.length === 0 ? (
                <EmptyState title="این مدل ماتریس سایز ندارد؛ از صفحه «ماتریس» تعریف کنید." />
              ) : (
                <div className="grid gap-2 md:grid-cols-4">
                  {variants.map((v) => {
                    const label = variantLabel(v.attrs);
                    return (
                      <Field key={v.id} label={label}>
                        <NumberInput
                          aria-label={`نسبت ${label}`}
                          rule="count"
                          text={ratios[v.id] ?? ""}
                          onTextChange={(t) => setRatios((r) => ({ ...r, [v.id]: t }))}
                        />
                      </Field>
                    );
                  })}
                </div>
              )
            }
          </RecordView>
        </div>
      )}
      {preview && (
        <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="cut-preview">
          {joinParts([`${toPersianDigits(preview.pieces)} قطعه`, `پارچه ${metresText(preview.centimetres)} متر`])}
        </p>
      )}
    </FormDialog>
  );
}

export function DispatchDialog({ cut, onClose }: { cut: GarmentCut; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ workshop: null as Person | null, fee: null as bigint | null });
  const { workshop, fee } = form.values;
  const [counts, setCounts] = useState<Record<string, string>>(() =>
    Object.fromEntries(cut.sizes.map((s) => [s.id, String(Math.max(0, s.planned - s.sent))])),
  );
  const sizes = countMap(counts, cut.sizes.map((s) => s.id));
  const ready = workshop !== null && fee !== null && sizes !== null;
  const submit = async () => {
    if (!ready) return false;
    await dispatchCut(qc, cut.id, { personId: workshop.id, fee: fee.toString(), sizes });
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ارسال برش ${toPersianDigits(cut.number)} به کارگاه`}
      submitLabel="ثبت ارسال"
      submitDisabled={!ready}
      missing={[workshop === null && "کارگاه دوخت", fee === null && "کارمزد هر قطعه"]}
      submitDisabledReason={sizes === null ? "تعداد سایزها را اصلاح کنید" : undefined}
      onSubmit={submit}
      successMessage="ارسال به کارگاه ثبت شد"
      form={form}
      fields={[
        personField<typeof form.values>("workshop", { label: "کارگاه دوخت", role: "supplier" }),
        { kind: "money", name: "fee", label: "کارمزد هر قطعه" },
      ]}
    >
      <div className="grid gap-3">
        <div className="grid gap-2 md:grid-cols-3">
          {cut.sizes.map((s) => {
            const label = `${s.label} (مانده ${toPersianDigits(Math.max(0, s.planned - s.sent))})`;
            return (
              <Field key={s.id} label={label}>
                <NumberInput
                  aria-label={label}
                  rule="count"
                  text={counts[s.id] ?? ""}
                  onTextChange={(t) => setCounts((c) => ({ ...c, [s.id]: t }))}
                />
              </Field>
            );
          })}
        </div>
      </div>
    </FormDialog>
  );
}

export function ReceiptDialog({ dispatch, onClose }: { dispatch: SewingDispatch; onClose: () => void }) {
  const qc = useQueryClient();
  const openOf = (s: SewingDispatch["sizes"][number]) => Math.max(0, s.sent - s.good - s.damaged);
  const [good, setGood] = useState<Record<string, string>>(() =>
    Object.fromEntries(dispatch.sizes.map((s) => [s.id, String(openOf(s))])),
  );
  const [damaged, setDamaged] = useState<Record<string, string>>({});
  const ids = dispatch.sizes.map((s) => s.id);
  const goodMap = countMap(good, ids);
  const damagedMap = countMap(damaged, ids);
  const ready = goodMap !== null && damagedMap !== null;
  const submit = async () => {
    if (!ready) return false;
    await receiveDispatch(qc, dispatch.id, { good: goodMap, damaged: damagedMap });
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تحویل از ${dispatch.workshop}`}
      submitLabel="ثبت تحویل"
      submitDisabled={!ready}
      submitDisabledReason="تعداد سالم و معیوب سایزها را اصلاح کنید"
      onSubmit={submit}
      successMessage="تحویل ثبت شد و لباس وارد انبار شد"
    >
      <Table>
        <TableHead columns={["سایز", "مانده", "سالم", "معیوب"]} />
        <tbody>
          {dispatch.sizes.map((s) => (
            <tr key={s.id}>
              <Td>{s.label}</Td>
              <Td>{toPersianDigits(openOf(s))}</Td>
              <Td>
                <NumberInput
                  aria-label={`سالم ${s.label}`}
                  rule="count"
                  text={good[s.id] ?? ""}
                  onTextChange={(t) => setGood((g) => ({ ...g, [s.id]: t }))}
                />
              </Td>
              <Td>
                <NumberInput
                  aria-label={`معیوب ${s.label}`}
                  rule="count"
                  text={damaged[s.id] ?? ""}
                  onTextChange={(t) => setDamaged((d) => ({ ...d, [s.id]: t }))}
                />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      <p className={`mt-3 ${muted}`}>کارمزد فقط برای قطعات سالم به حساب کارگاه منظور می‌شود.</p>
    </FormDialog>
  );
}

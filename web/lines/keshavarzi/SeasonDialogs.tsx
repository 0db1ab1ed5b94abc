"use client";

import { Plus, X } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Dialog,
  Field,
  FormDialog,
  Money,
  NumberInput,
  Table,
  TableHead,
  Td,
  QueryError,
  QueryLoading,
  useFormFilledFrom,
  useFormState,
  useRowEditor,
} from "@/frame/ui";
import { formatJalali, previewLineAmount, readTypedNumber, toPersianDigits } from "@/framework/value";
import { type Item, itemField, ItemPicker, type Person, personField } from "@/shared/lookups";
import { invoiceNotice, typedNumberOr } from "@/archetypes/shared/lineKit";
import { SettleFormDialog } from "@/shared/settlement";
import {
  IRRIGATIONS,
  IRRIGATION_LABEL,
  OPERATION_LABEL,
  laborTotal,
  measure,
  unsoldKg,
  type CropSeason,
  type FarmPlot,
} from "./model";
import {
  createPlot,
  recordHarvest,
  recordSeasonInputs,
  recordSeasonLabor,
  startSeason,
  seasonExpenseSettlement,
  seasonSaleSettlement,
} from "./queries";


/** A typed decimal as plain text; null when empty or unreadable. */
function decimalText(text: string): string | null {
  const r = readTypedNumber(text, "quantity");
  return r.ok && r.value !== null ? r.text : null;
}

/** A typed whole number; 0 when empty or unreadable. */
const wholeNumber = (text: string) => typedNumberOr(text, "count", 0) ?? 0;

/** A typed decimal above 0, as a number; null otherwise. */
function positive(text: string): number | null {
  const t = decimalText(text);
  return t !== null && Number(t) > 0 ? Number(t) : null;
}


export function PlotDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ name: "", area: "", irrigation: "flood" as string });
  const { name, area, irrigation } = form.values;
  const areaHa = decimalText(area);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="قطعه زمین"
      submitDisabled={name.trim() === "" || areaHa === null}
      missing={[name.trim() === "" && "نام", area.trim() === "" && "مساحت (هکتار)"]}
      successMessage="قطعه ثبت شد"
      onSubmit={async () => {
        await createPlot(qc, { name: name.trim(), areaHa, irrigation });
      }}
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "number", name: "area", label: "مساحت (هکتار)", rule: "quantity" },
        { kind: "select", name: "irrigation", label: "آبیاری", options: IRRIGATIONS.map((i) => ({ value: i, label: IRRIGATION_LABEL[i] })) },
      ]}
    />
  );
}

/** A read the new season waits on, drawn as loading or failed. */
type FarmReads = Parameters<typeof QueryError>[0]["query"] & Parameters<typeof QueryLoading>[0]["queries"][number];

/**
 * `plots`: the plots free for a new season, null while the plots or the seasons are not read
 * (`reads` says why: loading or failed with a retry).
 */
export function NewSeasonDialog({ plots, reads, onClose }: { plots: FarmPlot[] | null; reads: readonly FarmReads[]; onClose: () => void }) {
  const qc = useQueryClient();
  const start = (free: FarmPlot[] | null) => ({ plotId: free?.[0] ? String(free[0].id) : "", crop: "", variety: "" });
  const form = useFormState(() => start(plots));
  // Plots read after the dialog opened choose the first free one; until then nothing can be typed.
  useFormFilledFrom(form, plots, start);
  const known = plots !== null;
  const { crop, variety } = form.values;
  const plot = form.values.plotId || null;
  const none = known && plots !== null && plots.length === 0;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="فصل کشت جدید"
      submitDisabled={!known || plot === null || crop.trim() === ""}
      submitDisabledReason={known ? undefined : "قطعه‌های آزاد هنوز خوانده نشده است"}
      missing={known ? [plot === null && "قطعه", crop.trim() === "" && "محصول"] : []}
      successMessage="فصل کشت ثبت شد"
      onSubmit={async () => {
        const body: Parameters<typeof startSeason>[1] = { plotId: plot, crop: crop.trim() };
        if (variety.trim()) body.variety = variety.trim();
        await startSeason(qc, body);
      }}
      form={form}
      fields={[
        {
          kind: "select",
          name: "plotId",
          label: "قطعه",
          hidden: none || !known,
          options: (plots ?? []).map((p) => ({ value: String(p.id), label: `${p.name} (${toPersianDigits(p.areaHa)} هکتار)` })),
        },
        { kind: "text", name: "crop", label: "محصول", hidden: none || !known },
        { kind: "text", name: "variety", label: "رقم", hidden: none || !known },
      ]}
    >
      {!known && (
        <>
          <QueryLoading queries={reads} />
          {reads.map((q, i) => (
            <QueryError key={i} query={q} />
          ))}
        </>
      )}
      {none && <p>قطعه آزادی وجود ندارد</p>}
    </FormDialog>
  );
}

interface InputRow {
  item: Item | null;
  qty: string;
}

export function InputsDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const qc = useQueryClient();
  const editor = useRowEditor<InputRow>({
    empty: () => ({ item: null, qty: "" }),
    isValid: (r) => r.item !== null && decimalText(r.qty) !== null,
  });
  const ready = editor.valid.length === editor.rows.length;
  return (
    <FormDialog
      open
      onClose={onClose}
      wide
      title={`مصرف نهاده — ${season.crop}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      submitDisabledReason="نهاده و مقدار هر ردیف را کامل کنید"
      successMessage={`${OPERATION_LABEL.inputs} ثبت شد`}
      onSubmit={async () => {
        const lines = editor.valid.map((r) => ({ itemId: r.item!.id, qty: decimalText(r.qty) }));
        await recordSeasonInputs(qc, season.id, lines);
      }}
    >
      <div className="space-y-2">
        {editor.rows.map((row, i) => (
          <div key={editor.keys[i]} className="flex items-start gap-2">
            <div className="flex-1">
              <ItemPicker
                label={`نهاده ردیف ${toPersianDigits(i + 1)}`}
                placeholder="بذر، کود، سم…"
                value={row.item}
                onChange={(item) => editor.update(i, { item })}
              />
            </div>
            <div className="w-32">
              <NumberInput
                aria-label={`مقدار ردیف ${toPersianDigits(i + 1)}`}
                rule="quantity"
                text={row.qty}
                onTextChange={(t) => editor.update(i, { qty: t })}
              />
            </div>
            {editor.canRemove && (
              <Button size="sm" variant="ghost" aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`} onClick={() => editor.remove(i)}>
                <X className="size-4" aria-hidden />
              </Button>
            )}
          </div>
        ))}
        <Button size="sm" variant="secondary" onClick={editor.add}>
          <Plus className="size-4" aria-hidden />
          نهاده
        </Button>
      </div>
    </FormDialog>
  );
}

export function ExpenseDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const form = useFormState({ description: "", amount: null as bigint | null });
  const { description, amount } = form.values;
  const ready = description.trim().length >= 2 && amount !== null && amount !== 0n;
  return (
    <SettleFormDialog
      title={`هزینه نقدی — ${season.crop}`}
      submitLabel="پرداخت"
      submitDisabled={!ready}
      missing={[description.trim() === "" && "شرح", amount === null && "مبلغ"]}
      submitDisabledReason={
        description.trim().length === 1
          ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
          : amount === 0n
            ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
            : undefined
      }
      onClose={onClose}
      settle={
        amount === null
          ? null
          : {
              total: amount,
              allowCredit: false,
              title: `هزینه ${season.crop}: ${description.trim()}`,
              write: seasonExpenseSettlement(season.id, description.trim()),
              success: "هزینه ثبت شد",
            }
      }
      form={form}
      fields={[
        { kind: "text", name: "description", label: "شرح", placeholder: "آب، برق، کرایه تراکتور…" },
        { kind: "money", name: "amount", label: "مبلغ" },
      ]}
    />
  );
}

export function LaborDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ person: null as Person | null, task: "", wage: null as bigint | null, workers: "1", days: "1" });
  const { person, task, wage, workers, days } = form.values;
  const total = laborTotal(workers, days, wage);
  const ready = person !== null && task.trim() !== "" && wage !== null && wage > 0n && total > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`کارگر روزمزد — ${season.crop}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[person === null && "کارگر / سرکارگر", task.trim() === "" && "کار", wage === null && "مزد روزانه هر نفر"]}
      submitDisabledReason={wage !== null && (wage <= 0n || total <= 0n) ? "مزد، تعداد کارگر و روز باید بیشتر از صفر باشد" : undefined}
      successMessage={`${OPERATION_LABEL.labor} ثبت شد`}
      onSubmit={async () => {
        await recordSeasonLabor(qc, season.id, {
          personId: person!.id,
          workers: wholeNumber(workers),
          days: Number(decimalText(days)),
          dailyWage: wage!.toString(),
          task: task.trim(),
        });
      }}
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("person", { label: "کارگر / سرکارگر" }),
        { kind: "text", name: "task", label: "کار", placeholder: "وجین، برداشت، سمپاشی…" },
        { kind: "money", name: "wage", label: "مزد روزانه هر نفر" },
        { kind: "number", name: "workers", label: "تعداد کارگر", rule: "count" },
        { kind: "number", name: "days", label: "روز (نیمروز = ۰٫۵)", rule: "quantity" },
      ]}
    >
      <p className="mt-3" role="status" aria-label="جمع دستمزد">
        جمع دستمزد (بستانکار حساب کارگر): <Money value={total} />
      </p>
    </FormDialog>
  );
}

export function HarvestDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ item: null as Item | null, kg: "", area: "", final: false });
  const { item, kg, area, final } = form.values;
  const kgValue = positive(kg);
  const areaValue = positive(area);
  const ready = item !== null && kgValue !== null && (final || areaValue !== null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`برداشت — ${season.crop}`}
      submitLabel="ثبت برداشت"
      submitDisabled={!ready}
      missing={[
        item === null && "محصول",
        kg.trim() === "" && "مقدار (کیلو)",
        !final && area.trim() === "" && { label: "سطح برداشت‌شده", field: "سطح برداشت‌شده" },
      ]}
      submitDisabledReason={
        kg.trim() !== "" && kgValue === null
          ? { text: "«مقدار» باید بیشتر از صفر باشد", field: "مقدار (کیلو)" }
          : !final && area.trim() !== "" && areaValue === null
            ? { text: "«سطح برداشت‌شده» باید بیشتر از صفر باشد", field: "سطح برداشت‌شده" }
            : undefined
      }
      successMessage={`${OPERATION_LABEL.harvest} ثبت شد`}
      onSubmit={async () => {
        const body: Parameters<typeof recordHarvest>[2] = { itemId: item!.id, kg: kgValue, final };
        const typedArea = decimalText(area);
        if (typedArea !== null) body.areaHa = Number(typedArea);
        await recordHarvest(qc, season.id, body);
      }}
      form={form}
      fields={[
        itemField<typeof form.values>("item", { label: "محصول" }),
        { kind: "number", name: "kg", label: "مقدار (کیلو)", rule: "quantity" },
        {
          // Labelled with the season's area; the box keeps the short name the missing line uses.
          kind: "custom",
          key: "area",
          render: ({ values, set }) => (
            <Field label={`سطح برداشت‌شده (از ${toPersianDigits(season.areaHa)} هکتار)`}>
              <NumberInput aria-label="سطح برداشت‌شده" rule="quantity" text={values.area} onTextChange={(t) => set("area", t)} />
            </Field>
          ),
        },
        { kind: "check", name: "final", label: "برداشت نهایی (بستن فصل)" },
      ]}
    />
  );
}

export function SaleDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const form = useFormState(() => ({ buyer: null as Person | null, item: null as Item | null, kg: unsoldKg(season), price: null as bigint | null }));
  const { buyer, item, kg, price } = form.values;
  const kgValue = decimalText(kg);
  const amount = kgValue !== null && price !== null ? previewLineAmount(kgValue, price) : 0n;
  const ready = buyer !== null && item !== null && kgValue !== null && amount !== 0n;
  return (
    <SettleFormDialog
      title={`فروش محصول — ${season.crop}`}
      submitLabel="ادامه و دریافت"
      submitDisabled={!ready}
      missing={[buyer === null && "خریدار", item === null && "محصول", kg.trim() === "" && "مقدار (کیلو)", price === null && "نرخ هر کیلو"]}
      submitDisabledReason={kgValue !== null && price !== null && amount === 0n ? "مقدار و نرخ باید بیشتر از صفر باشد" : undefined}
      onClose={onClose}
      settle={{
        total: amount,
        allowCredit: true,
        title: `فروش ${season.crop}`,
        write: seasonSaleSettlement(season.id, { personId: buyer?.id, itemId: item?.id, kg: Number(kgValue), pricePerKg: price?.toString() }),
        success: invoiceNotice("فروش ثبت شد"),
      }}
      form={form}
      fields={[
        personField<typeof form.values>("buyer", { label: "خریدار", role: "customer" }),
        itemField<typeof form.values>("item", { label: "محصول" }),
        { kind: "number", name: "kg", label: "مقدار (کیلو)", rule: "quantity" },
        { kind: "money", name: "price", label: "نرخ هر کیلو" },
      ]}
    >
      <p role="status" aria-label="مبلغ">
        مبلغ <Money value={amount} />
      </p>
    </SettleFormDialog>
  );
}

export function EventsDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  return (
    <Dialog open onClose={onClose} wide title={`ریز عملیات — ${season.crop}`}>
      {season.events.length === 0 ? (
        <p>عملیاتی ثبت نشده</p>
      ) : (
        <Table>
          <TableHead columns={["تاریخ", "شرح", "مقدار", "مبلغ"]} />
          <tbody>
            {season.events.map((e, i) => (
              <tr key={i}>
                <Td>{formatJalali(e.at, "d MMMM")}</Td>
                <Td>{e.item || e.note || OPERATION_LABEL[e.kind as keyof typeof OPERATION_LABEL] || e.kind}</Td>
                <Td>{e.qty ? measure(e.qty) : "—"}</Td>
                <Td>
                  <Money value={e.amount} />
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Dialog>
  );
}

"use client";

import { useState } from "react";
import { Plus, X } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Dialog,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  Td,
  Th,
  useRowEditor,
} from "@/frame/ui";
import { formatJalali, previewLineAmount, readTypedNumber, toPersianDigits } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { invoiceNotice, typedNumberOr } from "@/archetypes/shared/lineKit";
import { SettleFormDialog } from "@/shared/settlement";
import {
  IRRIGATIONS,
  IRRIGATION_LABEL,
  OPERATION_LABEL,
  PLOTS_KEY,
  SEASONS_KEY,
  laborTotal,
  measure,
  unsoldKg,
  type CropSeason,
  type FarmPlot,
  type Irrigation,
} from "./model";

const WRITES = [SEASONS_KEY, PLOTS_KEY];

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

const seasonPath = (s: CropSeason, op: string) => `/keshavarzi/seasons/${encodeURIComponent(s.id)}/${op}`;

function useWritten() {
  const qc = useQueryClient();
  return () => invalidateAfterWrite(qc, ...WRITES);
}

export function PlotDialog({ onClose }: { onClose: () => void }) {
  const written = useWritten();
  const [name, setName] = useState("");
  const [area, setArea] = useState("");
  const [irrigation, setIrrigation] = useState<Irrigation>("flood");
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
        await apiRequest("/keshavarzi/plots", { method: "POST", body: { name: name.trim(), areaHa, irrigation } });
        await written();
      }}
    >
      <div className="grid gap-3">
        <Field label="نام">
          <Input aria-label="نام" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="مساحت (هکتار)">
          <NumberInput aria-label="مساحت (هکتار)" rule="quantity" text={area} onTextChange={setArea} />
        </Field>
        <Field label="آبیاری">
          <Select aria-label="آبیاری" value={irrigation} onChange={(e) => setIrrigation(e.target.value as Irrigation)}>
            {IRRIGATIONS.map((i) => (
              <option key={i} value={i}>
                {IRRIGATION_LABEL[i]}
              </option>
            ))}
          </Select>
        </Field>
      </div>
    </FormDialog>
  );
}

export function NewSeasonDialog({ plots, onClose }: { plots: FarmPlot[]; onClose: () => void }) {
  const written = useWritten();
  const [plotId, setPlotId] = useState<string | null>(null);
  const [crop, setCrop] = useState("");
  const [variety, setVariety] = useState("");
  const plot = plotId ?? (plots[0] ? String(plots[0].id) : null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="فصل کشت جدید"
      submitDisabled={plot === null || crop.trim() === ""}
      missing={[plot === null && "قطعه", crop.trim() === "" && "محصول"]}
      successMessage="فصل کشت ثبت شد"
      onSubmit={async () => {
        const body: Record<string, unknown> = { plotId: plot, crop: crop.trim() };
        if (variety.trim()) body.variety = variety.trim();
        await apiRequest("/keshavarzi/seasons", { method: "POST", body });
        await written();
      }}
    >
      {plots.length === 0 ? (
        <p>قطعه آزادی وجود ندارد</p>
      ) : (
        <div className="grid gap-3">
          <Field label="قطعه">
            <Select aria-label="قطعه" value={plot ?? ""} onChange={(e) => setPlotId(e.target.value)}>
              {plots.map((p) => (
                <option key={p.id} value={String(p.id)}>
                  {`${p.name} (${toPersianDigits(p.areaHa)} هکتار)`}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="محصول">
            <Input aria-label="محصول" value={crop} onChange={(e) => setCrop(e.target.value)} />
          </Field>
          <Field label="رقم">
            <Input aria-label="رقم" value={variety} onChange={(e) => setVariety(e.target.value)} />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}

interface InputRow {
  item: Item | null;
  qty: string;
}

export function InputsDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const written = useWritten();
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
        await apiRequest(seasonPath(season, "inputs"), { method: "POST", body: { lines } });
        await written();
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
  const [description, setDescription] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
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
              path: seasonPath(season, "expenses"),
              body: { description: description.trim() },
              member: "payments",
              success: "هزینه ثبت شد",
              invalidate: WRITES,
            }
      }
    >
      <div className="grid gap-3">
        <Field label="شرح">
          <Input aria-label="شرح" placeholder="آب، برق، کرایه تراکتور…" value={description} onChange={(e) => setDescription(e.target.value)} />
        </Field>
        <Field label="مبلغ">
          <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}

export function LaborDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const written = useWritten();
  const [person, setPerson] = useState<Person | null>(null);
  const [task, setTask] = useState("");
  const [wage, setWage] = useState<bigint | null>(null);
  const [workers, setWorkers] = useState("1");
  const [days, setDays] = useState("1");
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
        await apiRequest(seasonPath(season, "labor"), {
          method: "POST",
          body: {
            personId: person!.id,
            workers: wholeNumber(workers),
            days: Number(decimalText(days)),
            dailyWage: wage!.toString(),
            task: task.trim(),
          },
        });
        await written();
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="کارگر / سرکارگر">
          <PersonPicker label="کارگر / سرکارگر" value={person} onChange={setPerson} />
        </Field>
        <Field label="کار">
          <Input aria-label="کار" placeholder="وجین، برداشت، سمپاشی…" value={task} onChange={(e) => setTask(e.target.value)} />
        </Field>
        <Field label="مزد روزانه هر نفر">
          <MoneyInput aria-label="مزد روزانه هر نفر" value={wage} onValueChange={setWage} />
        </Field>
        <Field label="تعداد کارگر">
          <NumberInput aria-label="تعداد کارگر" rule="count" text={workers} onTextChange={setWorkers} />
        </Field>
        <Field label="روز (نیمروز = ۰٫۵)">
          <NumberInput aria-label="روز (نیمروز = ۰٫۵)" rule="quantity" text={days} onTextChange={setDays} />
        </Field>
      </div>
      <p className="mt-3" role="status" aria-label="جمع دستمزد">
        جمع دستمزد (بستانکار حساب کارگر): <Money value={total} />
      </p>
    </FormDialog>
  );
}

export function HarvestDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const written = useWritten();
  const [item, setItem] = useState<Item | null>(null);
  const [kg, setKg] = useState("");
  const [area, setArea] = useState("");
  const [final, setFinal] = useState(false);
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
        const body: Record<string, unknown> = { itemId: item!.id, kg: kgValue, final };
        const typedArea = decimalText(area);
        if (typedArea !== null) body.areaHa = Number(typedArea);
        await apiRequest(seasonPath(season, "harvest"), { method: "POST", body });
        await written();
      }}
    >
      <div className="grid gap-3">
        <Field label="محصول">
          <ItemPicker label="محصول" value={item} onChange={setItem} />
        </Field>
        <Field label="مقدار (کیلو)">
          <NumberInput aria-label="مقدار (کیلو)" rule="quantity" text={kg} onTextChange={setKg} />
        </Field>
        <Field label={`سطح برداشت‌شده (از ${toPersianDigits(season.areaHa)} هکتار)`}>
          <NumberInput aria-label="سطح برداشت‌شده" rule="quantity" text={area} onTextChange={setArea} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={final} onChange={(e) => setFinal(e.target.checked)} />
          برداشت نهایی (بستن فصل)
        </label>
      </div>
    </FormDialog>
  );
}

export function SaleDialog({ season, onClose }: { season: CropSeason; onClose: () => void }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [kg, setKg] = useState(() => unsoldKg(season));
  const [price, setPrice] = useState<bigint | null>(null);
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
        path: seasonPath(season, "sales"),
        body: { personId: buyer?.id, itemId: item?.id, kg: Number(kgValue), pricePerKg: price?.toString() },
        member: "payments",
        success: invoiceNotice("فروش ثبت شد"),
        invalidate: WRITES,
      }}
    >
      <div className="grid gap-3">
        <Field label="خریدار">
          <PersonPicker label="خریدار" role="customer" value={buyer} onChange={setBuyer} />
        </Field>
        <Field label="محصول">
          <ItemPicker label="محصول" value={item} onChange={setItem} />
        </Field>
        <Field label="مقدار (کیلو)">
          <NumberInput aria-label="مقدار (کیلو)" rule="quantity" text={kg} onTextChange={setKg} />
        </Field>
        <Field label="نرخ هر کیلو">
          <MoneyInput aria-label="نرخ هر کیلو" value={price} onValueChange={setPrice} />
        </Field>
        <p role="status" aria-label="مبلغ">
          مبلغ <Money value={amount} />
        </p>
      </div>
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
          <thead>
            <tr>
              <Th>تاریخ</Th>
              <Th>شرح</Th>
              <Th>مقدار</Th>
              <Th>مبلغ</Th>
            </tr>
          </thead>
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

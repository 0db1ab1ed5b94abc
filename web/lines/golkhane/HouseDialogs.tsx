"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, type FormField, localNoonTimestamp, Money, todayIso, useFormState, useToast } from "@/frame/ui";
import { previewLineAmount, toPersianDigits, type NumberRule } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import {
  TEMPERATURE_RULE,
  allReadable,
  postingNotice,
  typedText,
  typedValue,
  type GreenhouseHouse,
} from "./model";
import {
  createHouse,
  housesWritten,
  recordClimate,
  recordInputs,
  recordLabor,
  recordPick,
  startCycle,
  produceSaleSettlement,
} from "./queries";

/** Posts one operation of the board and words its notice by the one rule of alerts. */
function usePosting(label: string) {
  const qc = useQueryClient();
  const toast = useToast();
  return async (send: () => Promise<unknown>) => {
    const answer = await send();
    const notice = postingNotice(label, answer);
    toast(notice.message, notice.tone);
    await housesWritten(qc);
  };
}

/** The buyer or worker picker across both columns of a two-column form. */
function widePicker<V extends object>(name: keyof V & string, label: string, role?: "customer"): FormField<V> {
  return {
    kind: "custom",
    key: name,
    render: ({ values, set }) => (
      <div className="sm:col-span-2">
        <Field label={label}>
          <PersonPicker label={label} role={role} value={values[name] as Person | null} onChange={(p) => set(name, p as V[typeof name])} />
        </Field>
      </div>
    ),
  };
}

export function PickDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("برداشت");
  const form = useFormState({ g1: "", g2: "", waste: "", final: false });
  const { g1, g2, waste, final } = form.values;
  const graded = (typedValue(g1, "quantity") ?? 0) + (typedValue(g2, "quantity") ?? 0);
  const readable = allReadable([g1, "quantity"], [g2, "quantity"], [waste, "quantity"]);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`برداشت روزانه — ${house.name}`}
      submitLabel="ثبت برداشت"
      submitDisabled={!readable || !(graded > 0)}
      submitDisabledReason={readable ? { text: "وزن درجه یک یا درجه دو را وارد کنید", field: "درجه یک (کیلو)" } : undefined}
      successMessage={null}
      onSubmit={() =>
        post(() => recordPick(house.cycle!.id, {
          day: localNoonTimestamp(todayIso()),
          g1Kg: typedValue(g1, "quantity") ?? 0,
          g2Kg: typedValue(g2, "quantity") ?? 0,
          wasteKg: typedValue(waste, "quantity") ?? 0,
          final,
        }))
      }
      form={form}
      fields={[
        { kind: "number", name: "g1", label: "درجه یک (کیلو)", rule: "quantity" },
        { kind: "number", name: "g2", label: "درجه دو (کیلو)", rule: "quantity" },
        { kind: "number", name: "waste", label: "ضایعات (کیلو)", rule: "quantity" },
        { kind: "check", name: "final", label: "برداشت آخر (پایان دوره و انتقال کل بهای باقی‌مانده)" },
      ]}
    />
  );
}

const CLIMATE_FIELDS = [
  ["tempMin", "دمای کمینه", TEMPERATURE_RULE],
  ["tempMax", "دمای بیشینه", TEMPERATURE_RULE],
  ["humidity", "رطوبت (٪)", "quantity"],
  ["ec", "EC", "quantity"],
  ["ph", "pH", "quantity"],
] as const;

type ClimateKey = (typeof CLIMATE_FIELDS)[number][0];

export function ClimateDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("اقلیم");
  const form = useFormState<Record<ClimateKey, string>>({ tempMin: "", tempMax: "", humidity: "", ec: "", ph: "" });
  const texts = form.values;
  const readable = allReadable(...CLIMATE_FIELDS.map(([key, , rule]): [string, NumberRule] => [texts[key], rule]));
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`اقلیم امروز — ${house.name}`}
      submitLabel="ثبت"
      submitDisabled={!readable}
      successMessage={null}
      onSubmit={() =>
        post(() =>
          recordClimate(house.id, {
            day: localNoonTimestamp(todayIso()),
            ...Object.fromEntries(CLIMATE_FIELDS.map(([key, , rule]) => [key, typedValue(texts[key], rule)])),
          }),
        )
      }
      form={form}
      columns={2}
      fields={CLIMATE_FIELDS.map(([key, label, rule]) => ({ kind: "number" as const, name: key, label, rule }))}
    />
  );
}

export function InputsDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("مصرف نهاده");
  const form = useFormState({ item: null as Item | null, qty: "" });
  const { item, qty } = form.values;
  const qtyText = typedText(qty, "quantity");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`کود و سم — ${house.name}`}
      submitLabel="ثبت"
      submitDisabled={!item || qtyText === null || !(Number(qtyText) > 0)}
      missing={[!item && "نهاده", qty.trim() === "" && "مقدار"]}
      submitDisabledReason={
        qty.trim() !== "" && qtyText !== null && !(Number(qtyText) > 0)
          ? { text: "«مقدار» باید بیشتر از صفر باشد", field: "مقدار" }
          : undefined
      }
      successMessage={null}
      onSubmit={() => post(() => recordInputs(house.cycle!.id, { lines: [{ itemId: item!.id, qty: qtyText }] }))}
      form={form}
      fields={[
        // The picker names itself; no label of its own above it.
        { kind: "custom", key: "item", render: ({ values, set }) => <ItemPicker label="نهاده" value={values.item} onChange={(i) => set("item", i)} /> },
        { kind: "number", name: "qty", label: "مقدار", rule: "quantity" },
      ]}
    />
  );
}

export function LaborDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("کارگر");
  const form = useFormState({ person: null as Person | null, task: "", workers: "1", days: "1", wage: null as bigint | null });
  const { person, task, workers, days, wage } = form.values;
  const readable = allReadable([workers, "count"], [days, "quantity"]);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`کارگر روزمزد — ${house.name}`}
      submitLabel="ثبت"
      submitDisabled={!person || task.trim() === "" || wage === null || !readable}
      missing={[!person && "کارگر / سرکارگر", task.trim() === "" && "کار", wage === null && "مزد روزانه"]}
      successMessage={null}
      onSubmit={() =>
        post(() =>
          recordLabor(house.cycle!.id, {
            personId: person!.id,
            workers: typedValue(workers, "count") ?? 0,
            days: typedValue(days, "quantity") ?? 0,
            dailyWage: wage!.toString(),
            task: task.trim(),
          }),
        )
      }
      form={form}
      columns={2}
      fields={[
        widePicker<typeof form.values>("person", "کارگر / سرکارگر"),
        { kind: "text", name: "task", label: "کار" },
        { kind: "number", name: "workers", label: "تعداد", rule: "count" },
        { kind: "number", name: "days", label: "روز", rule: "quantity" },
        { kind: "money", name: "wage", label: "مزد روزانه" },
      ]}
    />
  );
}

export function CycleDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("دوره کشت");
  const form = useFormState({ crop: "", variety: "", plants: "", expected: "" });
  const { crop, variety, plants, expected } = form.values;
  const expectedKg = typedValue(expected, "count");
  const readable = allReadable([plants, "count"], [expected, "count"]);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`دوره کشت — ${house.name}`}
      submitLabel="ثبت"
      submitDisabled={crop.trim() === "" || !readable || !(expectedKg !== null && expectedKg > 0)}
      missing={[crop.trim() === "" && "محصول", expected.trim() === "" && "عملکرد مورد انتظار (کیلو)"]}
      submitDisabledReason={
        readable && expected.trim() !== "" && !(expectedKg !== null && expectedKg > 0)
          ? { text: "«عملکرد مورد انتظار» باید بیشتر از صفر باشد", field: "عملکرد مورد انتظار (کیلو)" }
          : undefined
      }
      successMessage={null}
      onSubmit={() => {
        const body: Parameters<typeof startCycle>[0] = {
          houseId: house.id,
          crop: crop.trim(),
          plants: typedValue(plants, "count") ?? 0,
          expectedKg,
        };
        if (variety.trim()) body.variety = variety.trim();
        return post(() => startCycle(body));
      }}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "crop", label: "محصول" },
        { kind: "text", name: "variety", label: "رقم" },
        { kind: "number", name: "plants", label: "تعداد بوته", rule: "count" },
        { kind: "number", name: "expected", label: "عملکرد مورد انتظار (کیلو)", rule: "count" },
      ]}
    />
  );
}

export function NewHouseDialog({ onClose }: { onClose: () => void }) {
  const post = usePosting("سالن");
  const form = useFormState({ name: "", area: "" });
  const { name, area } = form.values;
  const areaM2 = typedValue(area, "count");
  return (
    <FormDialog
      open
      onClose={onClose}
      title="سالن جدید"
      submitLabel="ثبت"
      submitDisabled={name.trim() === "" || !(areaM2 !== null && areaM2 > 0)}
      missing={[name.trim() === "" && "نام", area.trim() === "" && "مساحت (متر مربع)"]}
      submitDisabledReason={area.trim() !== "" && areaM2 === 0 ? { text: "«مساحت» باید بیشتر از صفر باشد", field: "مساحت (متر مربع)" } : undefined}
      successMessage={null}
      onSubmit={() => post(() => createHouse({ name: name.trim(), areaM2 }))}
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "number", name: "area", label: "مساحت (متر مربع)", rule: "count" },
      ]}
    />
  );
}

/** Whether a grade is sold: kilograms above 0 and a rate entered (a rate of 0 is entered: given away, still on the invoice). */
function gradeSold(kgText: string | null, rate: bigint | null): kgText is string {
  return kgText !== null && Number(kgText) > 0 && rate !== null;
}

/** A grade's amount: round(1000 × kg) × rate ÷ 1000, truncated; 0 for a grade not sold. */
function gradeAmount(kgText: string | null, rate: bigint | null): bigint {
  return gradeSold(kgText, rate) ? previewLineAmount(kgText, rate!) : 0n;
}

export function SaleDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({ buyer: null as Person | null, g1: "", rate1: null as bigint | null, g2: "", rate2: null as bigint | null });
  const { buyer, g1, g2, rate1, rate2 } = form.values;
  const kg1 = typedText(g1, "quantity");
  const kg2 = typedText(g2, "quantity");
  const a1 = gradeAmount(kg1, rate1);
  const a2 = gradeAmount(kg2, rate2);
  const total = a1 + a2;
  const readable = allReadable([g1, "quantity"], [g2, "quantity"]);
  const lines = [
    ...(gradeSold(kg1, rate1) ? [{ grade: "g1", kg: Number(kg1), pricePerKg: rate1!.toString() }] : []),
    ...(gradeSold(kg2, rate2) ? [{ grade: "g2", kg: Number(kg2), pricePerKg: rate2!.toString() }] : []),
  ];
  const ready = buyer !== null && total > 0n && readable;

  return (
    <>
      {/* The settlement stays mounted with the form, so a retry after a failure keeps its key. */}
      <SettleFormDialog
        onClose={onClose}
        title="فروش به بارفروش"
        submitLabel="ادامه و دریافت"
        submitDisabled={!ready}
        missing={[buyer === null && "خریدار"]}
        submitDisabledReason={readable && total <= 0n ? "وزن و نرخ دست‌کم یک درجه را وارد کنید" : undefined}
        settle={{
          total,
          allowCredit: true,
          title: "فروش محصول گلخانه",
          write: produceSaleSettlement({ personId: buyer?.id, lines }),
          success: (answer) => `فروش ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | undefined)?.invoiceNumber ?? "")}`,
        }}
        form={form}
        columns={2}
        fields={[
          widePicker<typeof form.values>("buyer", "خریدار", "customer"),
          { kind: "number", name: "g1", label: "درجه یک (کیلو)", rule: "quantity" },
          { kind: "money", name: "rate1", label: "نرخ درجه یک" },
          { kind: "number", name: "g2", label: "درجه دو (کیلو)", rule: "quantity" },
          { kind: "money", name: "rate2", label: "نرخ درجه دو" },
          {
            kind: "custom",
            key: "total",
            render: () => (
              <div className="font-bold sm:col-span-2" data-testid="sale-total">
                جمع <Money value={total} />
              </div>
            ),
          },
        ]}
      />
    </>
  );
}

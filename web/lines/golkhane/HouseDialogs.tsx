"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  localNoonTimestamp,
  todayIso,
  useToast,
} from "@/frame/ui";
import { previewLineAmount, toPersianDigits, type NumberRule } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import {
  GH_HOUSES_KEY,
  TEMPERATURE_RULE,
  allReadable,
  postingNotice,
  typedText,
  typedValue,
  type GreenhouseHouse,
} from "./model";

/** Posts one operation of the board and words its notice by the one rule of alerts. */
function usePosting(label: string) {
  const qc = useQueryClient();
  const toast = useToast();
  return async (path: string, body: unknown) => {
    const answer = await apiRequest<unknown>(path, { method: "POST", body });
    const notice = postingNotice(label, answer);
    toast(notice.message, notice.tone);
    await invalidateAfterWrite(qc, GH_HOUSES_KEY);
  };
}

function NumberField({
  label,
  text,
  onText,
  rule,
}: {
  label: string;
  text: string;
  onText: (text: string) => void;
  rule: NumberRule;
}) {
  return (
    <Field label={label}>
      <NumberInput rule={rule} text={text} onTextChange={(t) => onText(t)} />
    </Field>
  );
}

export function PickDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("برداشت");
  const [g1, setG1] = useState("");
  const [g2, setG2] = useState("");
  const [waste, setWaste] = useState("");
  const [final, setFinal] = useState(false);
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
        post(`/golkhane/cycles/${house.cycle!.id}/picks`, {
          day: localNoonTimestamp(todayIso()),
          g1Kg: typedValue(g1, "quantity") ?? 0,
          g2Kg: typedValue(g2, "quantity") ?? 0,
          wasteKg: typedValue(waste, "quantity") ?? 0,
          final,
        })
      }
    >
      <div className="grid gap-3">
        <NumberField label="درجه یک (کیلو)" text={g1} onText={setG1} rule="quantity" />
        <NumberField label="درجه دو (کیلو)" text={g2} onText={setG2} rule="quantity" />
        <NumberField label="ضایعات (کیلو)" text={waste} onText={setWaste} rule="quantity" />
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={final} onChange={(e) => setFinal(e.target.checked)} />
          برداشت آخر (پایان دوره و انتقال کل بهای باقی‌مانده)
        </label>
      </div>
    </FormDialog>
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
  const [texts, setTexts] = useState<Record<ClimateKey, string>>({ tempMin: "", tempMax: "", humidity: "", ec: "", ph: "" });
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
        post(`/golkhane/houses/${house.id}/climate`, {
          day: localNoonTimestamp(todayIso()),
          ...Object.fromEntries(CLIMATE_FIELDS.map(([key, , rule]) => [key, typedValue(texts[key], rule)])),
        })
      }
    >
      <div className="grid gap-3 sm:grid-cols-2">
        {CLIMATE_FIELDS.map(([key, label, rule]) => (
          <NumberField
            key={key}
            label={label}
            text={texts[key]}
            onText={(t) => setTexts((s) => ({ ...s, [key]: t }))}
            rule={rule}
          />
        ))}
      </div>
    </FormDialog>
  );
}

export function InputsDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("مصرف نهاده");
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("");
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
      onSubmit={() => post(`/golkhane/cycles/${house.cycle!.id}/inputs`, { lines: [{ itemId: item!.id, qty: qtyText }] })}
    >
      <div className="grid gap-3">
        <ItemPicker label="نهاده" value={item} onChange={setItem} />
        <NumberField label="مقدار" text={qty} onText={setQty} rule="quantity" />
      </div>
    </FormDialog>
  );
}

export function LaborDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("کارگر");
  const [person, setPerson] = useState<Person | null>(null);
  const [task, setTask] = useState("");
  const [workers, setWorkers] = useState("1");
  const [days, setDays] = useState("1");
  const [wage, setWage] = useState<bigint | null>(null);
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
        post(`/golkhane/cycles/${house.cycle!.id}/labor`, {
          personId: person!.id,
          workers: typedValue(workers, "count") ?? 0,
          days: typedValue(days, "quantity") ?? 0,
          dailyWage: wage!.toString(),
          task: task.trim(),
        })
      }
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <div className="sm:col-span-2">
          <Field label="کارگر / سرکارگر">
            <PersonPicker label="کارگر / سرکارگر" value={person} onChange={setPerson} />
          </Field>
        </div>
        <Field label="کار">
          <Input value={task} onChange={(e) => setTask(e.target.value)} />
        </Field>
        <NumberField label="تعداد" text={workers} onText={setWorkers} rule="count" />
        <NumberField label="روز" text={days} onText={setDays} rule="quantity" />
        <Field label="مزد روزانه">
          <MoneyInput value={wage} onValueChange={setWage} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function CycleDialog({ house, onClose }: { house: GreenhouseHouse; onClose: () => void }) {
  const post = usePosting("دوره کشت");
  const [crop, setCrop] = useState("");
  const [variety, setVariety] = useState("");
  const [plants, setPlants] = useState("");
  const [expected, setExpected] = useState("");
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
        const body: Record<string, unknown> = {
          houseId: house.id,
          crop: crop.trim(),
          plants: typedValue(plants, "count") ?? 0,
          expectedKg,
        };
        if (variety.trim()) body.variety = variety.trim();
        return post("/golkhane/cycles", body);
      }}
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="محصول">
          <Input value={crop} onChange={(e) => setCrop(e.target.value)} />
        </Field>
        <Field label="رقم">
          <Input value={variety} onChange={(e) => setVariety(e.target.value)} />
        </Field>
        <NumberField label="تعداد بوته" text={plants} onText={setPlants} rule="count" />
        <NumberField label="عملکرد مورد انتظار (کیلو)" text={expected} onText={setExpected} rule="count" />
      </div>
    </FormDialog>
  );
}

export function NewHouseDialog({ onClose }: { onClose: () => void }) {
  const post = usePosting("سالن");
  const [name, setName] = useState("");
  const [area, setArea] = useState("");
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
      onSubmit={() => post("/golkhane/houses", { name: name.trim(), areaM2 })}
    >
      <div className="grid gap-3">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <NumberField label="مساحت (متر مربع)" text={area} onText={setArea} rule="count" />
      </div>
    </FormDialog>
  );
}

/** Whether a grade is sold: kilograms above 0 and a rate entered. */
function gradeSold(kgText: string | null, rate: bigint | null): kgText is string {
  return kgText !== null && Number(kgText) > 0 && rate !== null && rate > 0n;
}

/** A grade's amount: round(1000 × kg) × rate ÷ 1000, truncated; 0 for a grade not sold. */
function gradeAmount(kgText: string | null, rate: bigint | null): bigint {
  return gradeSold(kgText, rate) ? previewLineAmount(kgText, rate!) : 0n;
}

export function SaleDialog({ onClose }: { onClose: () => void }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [g1, setG1] = useState("");
  const [g2, setG2] = useState("");
  const [rate1, setRate1] = useState<bigint | null>(null);
  const [rate2, setRate2] = useState<bigint | null>(null);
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
          path: "/golkhane/sales",
          body: { personId: buyer?.id, lines },
          member: "payments",
          success: (answer) => `فروش ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | undefined)?.invoiceNumber ?? "")}`,
          invalidate: [GH_HOUSES_KEY],
        }}
      >
        <div className="grid gap-3 sm:grid-cols-2">
          <div className="sm:col-span-2">
            <Field label="خریدار">
              <PersonPicker label="خریدار" role="customer" value={buyer} onChange={setBuyer} />
            </Field>
          </div>
          <NumberField label="درجه یک (کیلو)" text={g1} onText={setG1} rule="quantity" />
          <Field label="نرخ درجه یک">
            <MoneyInput value={rate1} onValueChange={setRate1} />
          </Field>
          <NumberField label="درجه دو (کیلو)" text={g2} onText={setG2} rule="quantity" />
          <Field label="نرخ درجه دو">
            <MoneyInput value={rate2} onValueChange={setRate2} />
          </Field>
          <div className="font-bold sm:col-span-2" data-testid="sale-total">
            جمع <Money value={total} />
          </div>
        </div>
      </SettleFormDialog>
    </>
  );
}

"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import {
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  Td,
  Th,
  localNoonTimestamp,
  localTimeTimestamp,
  todayIso,
  ViewDialog,
} from "@/frame/ui";
import {
  formatJalali,
  previewLineAmount,
  readTypedNumber,
  toPersianDigits,
  type IsoDate,
} from "@/framework/value";
import { SettledForm, invoiceNotice } from "@/archetypes/shared/lineKit";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { WRITES, flockDailyQuery, hallsQuery } from "./queries";
import {
  COUNT_RULE,
  DEFAULT_BREED,
  MEASURE_RULE,
  TEMPERATURE_RULE,
  gramsToKg,
  measure,
  typedValue,
  type Flock,
} from "./model";

export function PlacementDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const halls = useQuery(hallsQuery());
  const [hallId, setHallId] = useState<string | null>(null);
  const [chicks, setChicks] = useState("");
  const [breed, setBreed] = useState(DEFAULT_BREED);
  const [hatchery, setHatchery] = useState("");
  const [day, setDay] = useState<IsoDate | null>(todayIso());
  const hall = hallId ?? (halls.data?.[0] ? String(halls.data[0].id) : null);
  const count = typedValue(chicks, COUNT_RULE, 0) ?? 0;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="جوجه‌ریزی"
      submitLabel="ثبت"
      submitDisabled={hall === null || count <= 0}
      missing={[hall === null && "سالن", chicks.trim() === "" && "تعداد جوجه"]}
      submitDisabledReason={chicks.trim() !== "" && count <= 0 ? { text: "«تعداد جوجه» باید بیشتر از صفر باشد", field: "تعداد جوجه" } : undefined}
      successMessage="جوجه‌ریزی ثبت شد"
      onSubmit={async () => {
        const body: Record<string, unknown> = { hallId: hall, chicks: count };
        if (breed.trim()) body.breed = breed.trim();
        if (hatchery.trim()) body.hatchery = hatchery.trim();
        const startDate = localTimeTimestamp(day, "08:00");
        if (startDate) body.startDate = startDate;
        await apiRequest("/morghdari/flocks", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3">
        <Field label="سالن">
          <Select aria-label="سالن" value={hall ?? ""} onChange={(e) => setHallId(e.target.value)}>
            {(halls.data ?? []).map((h) => (
              <option key={h.id} value={String(h.id)}>
                {`${h.name} (ظرفیت ${toPersianDigits(h.capacity)})`}
              </option>
            ))}
          </Select>
          {halls.isError && <p className="text-xs text-red-600">{errorText(halls.error)}</p>}
        </Field>
        <Field label="تعداد جوجه">
          <NumberInput aria-label="تعداد جوجه" rule={COUNT_RULE} text={chicks} onTextChange={setChicks} />
        </Field>
        <Field label="سویه">
          <Input aria-label="سویه" value={breed} onChange={(e) => setBreed(e.target.value)} />
        </Field>
        <Field label="جوجه‌کشی">
          <Input aria-label="جوجه‌کشی" value={hatchery} onChange={(e) => setHatchery(e.target.value)} />
        </Field>
        <Field label="تاریخ">
          <DateInput aria-label="تاریخ" value={day} onValueChange={setDay} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function HallDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState("");
  const [capacity, setCapacity] = useState("");
  const count = typedValue(capacity, COUNT_RULE, 0) ?? 0;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="سالن جدید"
      submitDisabled={name.trim() === "" || count <= 0}
      missing={[name.trim() === "" && "نام سالن", capacity.trim() === "" && "ظرفیت (قطعه)"]}
      submitDisabledReason={capacity.trim() !== "" && count <= 0 ? { text: "«ظرفیت» باید بیشتر از صفر باشد", field: "ظرفیت (قطعه)" } : undefined}
      successMessage={null}
      onSubmit={async () => {
        await apiRequest("/morghdari/halls", { method: "POST", body: { name: name.trim(), capacity: count } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3">
        <Field label="نام سالن">
          <Input aria-label="نام سالن" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="ظرفیت (قطعه)">
          <NumberInput aria-label="ظرفیت (قطعه)" rule={COUNT_RULE} text={capacity} onTextChange={setCapacity} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function DailyDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const qc = useQueryClient();
  const [day, setDay] = useState<IsoDate | null>(todayIso());
  const [feedItem, setFeedItem] = useState<Item | null>(null);
  const [feed, setFeed] = useState("");
  const [dead, setDead] = useState("");
  const [water, setWater] = useState("");
  const [weight, setWeight] = useState("");
  const [tempMin, setTempMin] = useState("");
  const [tempMax, setTempMax] = useState("");
  const feedKg = typedValue(feed, MEASURE_RULE, 0);
  const ready = day !== null && (feedKg === undefined || feedKg <= 0 || feedItem !== null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`گزارش روزانه — ${flock.hall}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[day === null && "روز", feedKg !== undefined && feedKg > 0 && feedItem === null && "نوع دان"]}
      successMessage="گزارش روزانه ثبت شد"
      onSubmit={async () => {
        await apiRequest(`/morghdari/flocks/${encodeURIComponent(flock.id)}/daily`, {
          method: "POST",
          body: {
            day: localNoonTimestamp(day),
            feedItemId: feedItem ? feedItem.id : null,
            feedKg: feedKg ?? 0,
            dead: typedValue(dead, COUNT_RULE, 0) ?? 0,
            waterL: typedValue(water, MEASURE_RULE, null) ?? null,
            tempMin: typedValue(tempMin, TEMPERATURE_RULE, null) ?? null,
            tempMax: typedValue(tempMax, TEMPERATURE_RULE, null) ?? null,
            avgWeightKg: gramsToKg(weight) ?? null,
          },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="روز">
          <DateInput aria-label="روز" value={day} onValueChange={setDay} />
        </Field>
        <Field label="نوع دان">
          <ItemPicker label="نوع دان" placeholder="دان…" value={feedItem} onChange={setFeedItem} />
        </Field>
        <Field label="خوراک مصرفی (کیلو)">
          <NumberInput aria-label="خوراک مصرفی (کیلو)" rule={MEASURE_RULE} text={feed} onTextChange={setFeed} />
        </Field>
        <Field label="تلفات (قطعه)">
          <NumberInput aria-label="تلفات (قطعه)" rule={COUNT_RULE} text={dead} onTextChange={setDead} />
        </Field>
        <Field label="آب مصرفی (لیتر)">
          <NumberInput aria-label="آب مصرفی (لیتر)" rule={MEASURE_RULE} text={water} onTextChange={setWater} />
        </Field>
        <Field label="میانگین وزن نمونه (گرم)">
          <NumberInput aria-label="میانگین وزن نمونه (گرم)" rule={MEASURE_RULE} text={weight} onTextChange={setWeight} />
        </Field>
        <Field label="دمای کمینه">
          <NumberInput aria-label="دمای کمینه" rule={TEMPERATURE_RULE} text={tempMin} onTextChange={setTempMin} />
        </Field>
        <Field label="دمای بیشینه">
          <NumberInput aria-label="دمای بیشینه" rule={TEMPERATURE_RULE} text={tempMax} onTextChange={setTempMax} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function SaleDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const alive = flock.kpi.alive;
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [headsText, setHeadsText] = useState(String(alive ?? ""));
  const [kgText, setKgText] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [final, setFinal] = useState(true);
  const [finalSet, setFinalSet] = useState(false);
  const heads = typedValue(headsText, COUNT_RULE, 0) ?? 0;
  const kg = readTypedNumber(kgText, MEASURE_RULE);
  const kgValue = kg.ok && kg.value !== null ? kg.text : null;
  const amount = kgValue !== null && price !== null ? previewLineAmount(kgValue, price) : 0n;
  const ready = buyer !== null && heads > 0 && amount !== 0n && kgValue !== null;
  const average = heads > 0 && kgValue !== null ? measure(Number(kgValue) / heads) : "—";
  return (
    <SettledForm
      title={`فروش به کشتارگاه — ${flock.hall}`}
      actionLabel="ادامه و دریافت"
      ready={ready}
      missing={[buyer === null && "خریدار", kgText.trim() === "" && "وزن تحویلی (کیلو)", price === null && "نرخ هر کیلو"]}
      submitDisabledReason={
        heads <= 0
          ? { text: "«تعداد» باید بیشتر از صفر باشد", field: "تعداد" }
          : kgValue !== null && price !== null && amount === 0n
            ? "وزن و نرخ باید بیشتر از صفر باشد"
            : undefined
      }
      onClose={onClose}
      settle={{
        total: amount,
        allowCredit: true,
        title: `فروش ${flock.hall}`,
        path: `/morghdari/flocks/${encodeURIComponent(flock.id)}/sell`,
        body: { personId: buyer?.id, heads, kg: Number(kgValue), pricePerKg: price?.toString(), final },
        member: "payments",
        success: invoiceNotice("فروش ثبت شد"),
        invalidate: WRITES,
      }}
    >
        <div className="grid gap-3">
          <Field label="خریدار">
            <PersonPicker label="خریدار" role="customer" placeholder="کشتارگاه…" value={buyer} onChange={setBuyer} />
          </Field>
          <Field label={`تعداد (زنده: ${measure(alive)})`}>
            <NumberInput
              aria-label="تعداد"
              rule={COUNT_RULE}
              text={headsText}
              onTextChange={(t, reading) => {
                setHeadsText(t);
                // The last load follows the count until the user sets the box.
                if (reading.ok && !finalSet) setFinal(Number(reading.text || 0) >= alive);
              }}
            />
          </Field>
          <Field label="وزن تحویلی (کیلو)">
            <NumberInput aria-label="وزن تحویلی (کیلو)" rule={MEASURE_RULE} text={kgText} onTextChange={setKgText} />
          </Field>
          <Field label="نرخ هر کیلو">
            <MoneyInput aria-label="نرخ هر کیلو" value={price} onValueChange={setPrice} />
          </Field>
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={final} onChange={(e) => {
                setFinal(e.target.checked);
                setFinalSet(true);
              }}
            />
            بار آخر (بستن دوره)
          </label>
          <p role="status" aria-label="خلاصه فروش">
            میانگین وزن {average} کیلو، مبلغ <Money value={amount} />
          </p>
        </div>
    </SettledForm>
  );
}

export function RecordsDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const records = useQuery(flockDailyQuery(flock.id));
  const blank = (v: unknown) => v === null || v === undefined || v === "";
  return (
    <ViewDialog
      open
      onClose={onClose}
      wide
      title={`سوابق روزانه — ${flock.hall}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <ListView query={records} items={records.data} empty={{ title: "گزارشی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>روز</Th>
                <Th>خوراک</Th>
                <Th>تلفات</Th>
                <Th>آب</Th>
                <Th>دما</Th>
                <Th>وزن نمونه</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={r.id}>
                  <Td>{formatJalali(r.day, "d MMMM")}</Td>
                  <Td>{measure(r.feedKg)}</Td>
                  <Td>{measure(r.dead)}</Td>
                  <Td>{blank(r.waterL) ? "—" : measure(r.waterL)}</Td>
                  <Td>{blank(r.tempMin) || blank(r.tempMax) ? "—" : `${measure(r.tempMin)} تا ${measure(r.tempMax)}`}</Td>
                  <Td>{blank(r.avgWeightKg) ? "—" : `${measure(Number(r.avgWeightKg) * 1000)} گ`}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </ViewDialog>
  );
}

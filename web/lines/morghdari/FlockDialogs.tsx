"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import {
  Check,
  Field,
  FormDialog,
  ListView,
  localNoonTimestamp,
  localTimeTimestamp,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  TableHead,
  Td,
  todayIso,
  useFormState,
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
import { type Item, itemField, type Person, PersonPicker } from "@/shared/lookups";
import {
  createHall,
  flockDailyQuery,
  hallsQuery,
  placeFlock,
  type PlacementBody,
  recordFlockDaily,
  flockSaleSettlement,
} from "./queries";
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
  const form = useFormState({ hallId: null as string | null, chicks: "", breed: DEFAULT_BREED as string, hatchery: "", day: todayIso() as IsoDate | null });
  const { hallId, chicks, breed, hatchery, day } = form.values;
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
        const body: PlacementBody = { hallId: hall, chicks: count };
        if (breed.trim()) body.breed = breed.trim();
        if (hatchery.trim()) body.hatchery = hatchery.trim();
        const startDate = localTimeTimestamp(day, "08:00");
        if (startDate) body.startDate = startDate;
        await placeFlock(qc, body);
      }}
      form={form}
      fields={[
        {
          // The first hall until one is chosen; the halls' failure under the select, a line with no retry inside the dialog.
          kind: "custom",
          key: "hallId",
          render: ({ set }) => (
            <Field label="سالن">
              <Select aria-label="سالن" value={hall ?? ""} onChange={(e) => set("hallId", e.target.value)}>
                {(halls.data ?? []).map((h) => (
                  <option key={h.id} value={String(h.id)}>
                    {`${h.name} (ظرفیت ${toPersianDigits(h.capacity)})`}
                  </option>
                ))}
              </Select>
              {halls.isError && <p className="text-xs text-red-600">{errorText(halls.error)}</p>}
            </Field>
          ),
        },
        { kind: "number", name: "chicks", label: "تعداد جوجه", rule: COUNT_RULE },
        { kind: "text", name: "breed", label: "سویه" },
        { kind: "text", name: "hatchery", label: "جوجه‌کشی" },
        { kind: "date", name: "day", label: "تاریخ" },
      ]}
    />
  );
}

export function HallDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ name: "", capacity: "" });
  const { name, capacity } = form.values;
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
        await createHall(qc, { name: name.trim(), capacity: count });
      }}
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام سالن" },
        { kind: "number", name: "capacity", label: "ظرفیت (قطعه)", rule: COUNT_RULE },
      ]}
    />
  );
}

export function DailyDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({
    day: todayIso() as IsoDate | null,
    feedItem: null as Item | null,
    feed: "",
    dead: "",
    water: "",
    weight: "",
    tempMin: "",
    tempMax: "",
  });
  const { day, feedItem, feed, dead, water, weight, tempMin, tempMax } = form.values;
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
        await recordFlockDaily(qc, flock.id, {
          day: localNoonTimestamp(day),
          feedItemId: feedItem ? feedItem.id : null,
          feedKg: feedKg ?? 0,
          dead: typedValue(dead, COUNT_RULE, 0) ?? 0,
          waterL: typedValue(water, MEASURE_RULE, null) ?? null,
          tempMin: typedValue(tempMin, TEMPERATURE_RULE, null) ?? null,
          tempMax: typedValue(tempMax, TEMPERATURE_RULE, null) ?? null,
          avgWeightKg: gramsToKg(weight) ?? null,
        });
      }}
      form={form}
      columns={2}
      fields={[
        { kind: "date", name: "day", label: "روز" },
        itemField<typeof form.values>("feedItem", { label: "نوع دان", placeholder: "دان…" }),
        { kind: "number", name: "feed", label: "خوراک مصرفی (کیلو)", rule: MEASURE_RULE },
        { kind: "number", name: "dead", label: "تلفات (قطعه)", rule: COUNT_RULE },
        { kind: "number", name: "water", label: "آب مصرفی (لیتر)", rule: MEASURE_RULE },
        { kind: "number", name: "weight", label: "میانگین وزن نمونه (گرم)", rule: MEASURE_RULE },
        { kind: "number", name: "tempMin", label: "دمای کمینه", rule: TEMPERATURE_RULE },
        { kind: "number", name: "tempMax", label: "دمای بیشینه", rule: TEMPERATURE_RULE },
      ]}
    />
  );
}

export function SaleDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const alive = flock.kpi.alive;
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [headsText, setHeadsText] = useState(String(alive ?? ""));
  const [kgText, setKgText] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [final, setFinal] = useState(true);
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
        write: flockSaleSettlement(flock.id, { personId: buyer?.id, heads, kg: Number(kgValue), pricePerKg: price?.toString(), final }),
        success: invoiceNotice("فروش ثبت شد"),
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
                // Every count typed decides the last load again; the box may be set by hand after it.
                if (reading.ok) setFinal(Number(reading.text || 0) >= alive);
              }}
            />
          </Field>
          <Field label="وزن تحویلی (کیلو)">
            <NumberInput aria-label="وزن تحویلی (کیلو)" rule={MEASURE_RULE} text={kgText} onTextChange={setKgText} />
          </Field>
          <Field label="نرخ هر کیلو">
            <MoneyInput aria-label="نرخ هر کیلو" value={price} onValueChange={setPrice} />
          </Field>
          <Check
            label="بار آخر (بستن دوره)"
            checked={final}
            onCheckedChange={setFinal}
          />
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
            <TableHead columns={["روز", "خوراک", "تلفات", "آب", "دما", "وزن نمونه"]} />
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

"use client";

import { useState, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  localNoonTimestamp,
  localTimeTimestamp,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  ViewDialog,
} from "@/frame/ui";
import { formatJalali, previewLineAmount, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { SettledForm, invoiceNotice, lineMeasure, rialsOrZero } from "@/archetypes/shared/lineKit";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import {
  COUNT_RULE,
  DEFAULT_BREED,
  FLOCKS_KEY,
  HALLS_KEY,
  MEASURE_RULE,
  TEMPERATURE_RULE,
  VACCINE_STATUS,
  gramsToKg,
  mortalityAlarm,
  typedValue,
  weightAlarm,
  type Flock,
} from "./model";
import { dailyKeys, flockDailyQuery, flocksQuery, hallsQuery } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";
const WRITES = [FLOCKS_KEY, HALLS_KEY, dailyKeys.all];
const TONE_TEXT: Readonly<Record<BadgeTone, string>> = {
  green: "bg-green-100 text-green-800 dark:bg-green-900 dark:text-green-200",
  amber: "bg-amber-100 text-amber-800 dark:bg-amber-900 dark:text-amber-200",
  red: "bg-red-100 text-red-800 dark:bg-red-900 dark:text-red-200",
  blue: "bg-blue-100 text-blue-800 dark:bg-blue-900 dark:text-blue-200",
  neutral: "bg-gray-100 text-gray-800 dark:bg-gray-800 dark:text-gray-200",
} as Record<BadgeTone, string>;

/** Counts and weights on the cards: at most two decimals, grouped with "٬". */
const measure = (value: number | string | null | undefined) => lineMeasure(value);

type Open =
  | { kind: "place" }
  | { kind: "hall" }
  | { kind: "daily"; flock: Flock }
  | { kind: "sell"; flock: Flock }
  | { kind: "records"; flock: Flock }
  | null;

export function FlocksPage() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open>(null);
  const flocks = useQuery(flocksQuery());
  const close = () => setOpen(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های پرورش"
        description="جوجه‌ریزی، گزارش روزانه، مقایسه با استاندارد راس ۳۰۸، واکسن، فروش به کشتارگاه و سود دوره"
        actions={
          <>
            {can("settings.manage") && (
              <Button variant="secondary" onClick={() => setOpen({ kind: "hall" })}>
                سالن جدید
              </Button>
            )}
            {can("inventory.adjust") && <Button onClick={() => setOpen({ kind: "place" })}>جوجه‌ریزی</Button>}
          </>
        }
      />
      <ListView
        query={flocks}
        items={flocks.data}
        empty={{ title: "دوره‌ای ثبت نشده", description: "ابتدا سالن تعریف و جوجه‌ریزی کنید." }}
      >
        {(rows) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {rows.map((f) => (
              <FlockCard key={f.id} flock={f} onOpen={(kind) => setOpen({ kind, flock: f })} />
            ))}
          </div>
        )}
      </ListView>
      {open?.kind === "place" && <PlacementDialog onClose={close} />}
      {open?.kind === "hall" && <HallDialog onClose={close} />}
      {open?.kind === "daily" && <DailyDialog flock={open.flock} onClose={close} />}
      {open?.kind === "sell" && <SaleDialog flock={open.flock} onClose={close} />}
      {open?.kind === "records" && <RecordsDialog flock={open.flock} onClose={close} />}
    </div>
  );
}

function Figure({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-2 dark:border-gray-700" role="group" aria-label={label}>
      <div className={muted}>{label}</div>
      <div className="font-bold">{children}</div>
    </div>
  );
}

function FlockCard({ flock: f, onOpen }: { flock: Flock; onOpen: (kind: "daily" | "sell" | "records") => void }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const active = f.status === "active";
  const k = f.kpi;
  const profit = rialsOrZero(f.profit);
  const vaccinate = (code: string) =>
    run(`vaccine-${code}`, async () => {
      try {
        await apiRequest(`/morghdari/flocks/${encodeURIComponent(f.id)}/vaccines`, { method: "POST", body: { code } });
        toast("واکسن ثبت شد", "success");
        await invalidateAfterWrite(qc, ...WRITES);
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  return (
    <Card
      title={`${f.hall} — ${f.breed || "مرغ گوشتی"}`}
      actions={active ? <Badge tone="green">روز {toPersianDigits(k.ageDays)}</Badge> : <Badge>بسته</Badge>}
    >
      <div className="space-y-3 text-sm">
        <div className={muted}>
          {`جوجه‌ریزی ${formatJalali(f.startDate, "d MMMM yyyy")}، ${measure(f.chicks)} قطعه`}
          {f.hatchery ? `، ${f.hatchery}` : ""}
        </div>
        <div className="grid grid-cols-3 gap-2">
          <Figure label="زنده">{measure(k.alive)}</Figure>
          <Figure label="تلفات">
            <span className={mortalityAlarm(k.mortalityPct) ? "font-bold text-red-700 dark:text-red-400" : undefined}>
              {measure(k.mortalityPct)}٪
            </span>
          </Figure>
          <Figure label="خوراک (کیلو)">{measure(k.feedKg)}</Figure>
          <Figure label="وزن نمونه">
            {k.lastAvgWeightKg === null || k.lastAvgWeightKg === "" ? "—" : `${measure(Number(k.lastAvgWeightKg) * 1000)} گ`}
          </Figure>
          <Figure label="ضریب تبدیل">{k.fcr === null ? "—" : measure(k.fcr)}</Figure>
          <Figure label="شاخص تولید">{k.epef === null ? "—" : measure(k.epef)}</Figure>
        </div>
        {active && (
          <div>
            {`استاندارد روز ${toPersianDigits(k.ageDays)}: ${measure(f.standard.weightG)} گرم`}
            {f.standard.weightPct !== null && (
              <>
                {"، "}
                <span
                  className={
                    weightAlarm(f.standard.weightPct) ? "font-bold text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"
                  }
                >
                  {measure(f.standard.weightPct)}٪ استاندارد
                </span>
              </>
            )}
            {`، خوراک هر قطعه ${measure(f.standard.feedPerBirdActualG)} از ${measure(f.standard.feedPerBirdG)} گرم`}
          </div>
        )}
        {active && f.vaccines.length > 0 && (
          <div className="flex flex-wrap gap-1">
            {f.vaccines.map((v) => {
              const status = VACCINE_STATUS[v.status] ?? { label: v.status, tone: "neutral" as BadgeTone };
              const label = `روز ${toPersianDigits(v.step.day)}: ${v.step.name} (${status.label})`;
              return (
                <button
                  key={v.step.code}
                  type="button"
                  title={`${v.step.name} — ${v.step.route}`}
                  className={`rounded-full px-2 py-0.5 text-xs ${TONE_TEXT[status.tone]}`}
                  disabled={v.status === "done" || !can("inventory.adjust") || busy !== null}
                  onClick={() => void vaccinate(v.step.code)}
                >
                  {label}
                </button>
              );
            })}
          </div>
        )}
        <div>
          بهای دوره <Money value={f.cost} />
          {f.soldHeads > 0 && (
            <>
              ، فروش <Money value={f.revenue} />، سود{" "}
              <span className={profit < 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
                <Money value={f.profit} />
              </span>
              {f.perHead && (
                <>
                  {" ("}
                  <Money value={f.perHead} /> هر قطعه)
                </>
              )}
            </>
          )}
        </div>
        <div className="flex flex-wrap gap-2">
          {active && can("inventory.adjust") && (
            <Button size="sm" variant="secondary" onClick={() => onOpen("daily")}>
              گزارش روزانه
            </Button>
          )}
          {active && can("sales.invoice.create") && (
            <Button size="sm" onClick={() => onOpen("sell")}>
              فروش به کشتارگاه
            </Button>
          )}
          <Button size="sm" variant="ghost" onClick={() => onOpen("records")}>
            سوابق روزانه
          </Button>
        </div>
      </div>
    </Card>
  );
}

function PlacementDialog({ onClose }: { onClose: () => void }) {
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

function HallDialog({ onClose }: { onClose: () => void }) {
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

function DailyDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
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

function SaleDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
  const alive = flock.kpi.alive;
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [headsText, setHeadsText] = useState(String(alive));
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

function RecordsDialog({ flock, onClose }: { flock: Flock; onClose: () => void }) {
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

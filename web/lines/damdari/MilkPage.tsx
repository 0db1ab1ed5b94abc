"use client";

import { useEffect, useState } from "react";
import { useQuery, useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  ScopeAction,
  Card,
  Code,
  DateInput,
  Field,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RecordView,
  Table,
  Td,
  localNoonTimestamp,
  todayIso,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
  TableHead,
  RefusalScope,
  useRefusalScope,
  type Refusals,
} from "@/frame/ui";
import { groupedNumber, percentToBp, readTypedNumber, toPersianDigits, type IsoDate, type TypedNumber, type NumberRule } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { DairyLine } from "./DairyLine";
import {
  MILK_SHIFTS,
  MILK_SHIFT_LABEL,
  isWithdrawal,
  milkSaleAmount,
  type DairyAnimal,
  type MilkDay,
  type MilkShift,
} from "./model";
import { herdQuery, milkDayQuery, recordMilkRound, milkSaleSettlement } from "./queries";
import { LazySettleAndPost } from "@/shared/settlement";


interface Typed {
  text: string;
  reading: TypedNumber;
}
const EMPTY: Typed = { text: "", reading: { ok: true, value: null, text: "" } };
const typed = (text: string, rule: NumberRule): Typed => ({ text, reading: readTypedNumber(text, rule) });

const litres = (n: number | undefined) => `${groupedNumber(n ?? 0)} لیتر`;

/** A read number as a JS number; null when empty or refused. */
const numberOf = (t: Typed): number | null => (t.reading.ok && t.reading.value !== null ? Number(t.reading.text) : null);

function DayFigures({ day }: { day: MilkDay | undefined }) {
  const cards: [string, number | undefined][] = [
    ["کل", day?.total],
    ["منع مصرف", day?.withheld],
    ["قابل فروش", day?.sellable],
    ["فروخته شده", day?.sold],
    ["مانده تانک", day?.remaining],
  ];
  return (
    <div className="grid gap-3 sm:grid-cols-5" data-testid="milk-figures">
      {cards.map(([label, value]) => (
        <Card key={label}>
          <div className="text-sm text-gray-600 dark:text-gray-400">{label}</div>
          <div className="text-lg font-bold">{litres(value)}</div>
        </Card>
      ))}
    </div>
  );
}

function RoundCard({
  dayTs,
  dayRefusals,
  milkQuery,
  herd,
  manage,
}: {
  dayTs: string | null;
  /** The day's box in the header: the round is recorded for it. */
  dayRefusals: Refusals;
  milkQuery: UseQueryResult<MilkDay>;
  herd: UseQueryResult<DairyAnimal[]>;
  manage: boolean;
}) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [shift, setShift] = useState<MilkShift>("am");
  const [inputs, setInputs] = useState<Record<string, Typed>>({});
  const milk = milkQuery.data;
  const milking = (herd.data ?? []).filter((a) => a.group === "milking");

  // The inputs follow the day's figures and the chosen round.
  useEffect(() => {
    const next: Record<string, Typed> = {};
    for (const row of milk?.rows ?? []) {
      if (row.shift === shift) next[String(row.animalId)] = typed(String(row.liters), "quantity");
    }
    setInputs(next);
  }, [milk, shift]);

  const inputOf = (a: DairyAnimal) => inputs[String(a.id)] ?? EMPTY;
  const dayTotal = (a: DairyAnimal) =>
    (milk?.rows ?? []).filter((r) => String(r.animalId) === String(a.id)).reduce((sum, r) => sum + r.liters, 0);
  const allRead = milking.every((a) => inputOf(a).reading.ok);
  const label = MILK_SHIFT_LABEL[shift];

  const save = () =>
    run("round", async () => {
      if (!dayTs || !allRead) return;
      await recordMilkRound(qc, { day: dayTs, shift, entries: milking.map((a) => ({ animalId: a.id, liters: numberOf(inputOf(a)) ?? 0 })) });
      toast(`شیر نوبت ${label} ثبت شد`, "success");
    });

  // The rows are the herd's milking animals; their litres come from the day's figures, which the card waits for.
  const rounds = (
    <ListView query={herd} items={herd.data ? milking : undefined} empty={{ title: "دام دوشا وجود ندارد", description: "دام را در «گله» به گروه دوشا ببرید.", action: { label: "گله", href: "/damdari/herd" } }}>
      {(rows) => (
        <>
          <Table>
            <TableHead columns={["پلاک", "نام", `لیتر نوبت ${label}`, "جمع روز", ""]} />
            <tbody>
              {rows.map((a) => (
                <tr key={String(a.id)}>
                  <Td>
                    <Code>{a.tag}</Code>
                  </Td>
                  <Td>{a.name || "—"}</Td>
                  <Td>
                    <NumberInput
                      aria-label={`لیتر ${a.tag}`}
                      rule="quantity"
                      disabled={!manage}
                      text={inputOf(a).text}
                      onTextChange={(text, reading) => setInputs((prev) => ({ ...prev, [String(a.id)]: { text, reading } }))}
                    />
                  </Td>
                  <Td>{groupedNumber(dayTotal(a))}</Td>
                  <Td>
                    <span className="flex flex-wrap gap-1">
                      {(a.alerts ?? []).filter(isWithdrawal).map((alert) => (
                        <Badge key={alert} tone="red">
                          {alert}
                        </Badge>
                      ))}
                    </span>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {manage && (
            <ScopeAction className="mt-3" disabled={!dayTs || !allRead} loading={busy === "round"} sends={dayRefusals} onClick={() => void save()}>
              {`ثبت نوبت ${label}`}
            </ScopeAction>
          )}
        </>
      )}
    </ListView>
  );

  return (
    <Card
      title="دوشش"
      actions={
        <span className="flex gap-1" role="group" aria-label="نوبت">
          {MILK_SHIFTS.map((s) => (
            <Button key={s} size="sm" variant={s === shift ? undefined : "outline"} aria-pressed={s === shift} onClick={() => setShift(s)}>
              {MILK_SHIFT_LABEL[s]}
            </Button>
          ))}
        </span>
      }
    >
      <RecordView query={milkQuery} idle={rounds}>
        {() => rounds}
      </RecordView>
    </Card>
  );
}

// The settlement comes once the page is idle, or when first opened.
const SaleSettle = LazySettleAndPost;

function SaleCard({ dayTs, dayRefusals, remaining }: { dayTs: string | null; dayRefusals: Refusals; remaining: number }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [liters, setLiters] = useState<Typed>(EMPTY);
  const [price, setPrice] = useState<bigint | null>(null);
  const [fat, setFat] = useState<Typed>(EMPTY);
  const [settling, setSettling] = useState(false);
  usePreloadWhenIdle(SaleSettle);
  const qty = numberOf(liters);
  const amount = qty !== null && qty > 0 && price !== null && liters.reading.ok ? milkSaleAmount(liters.reading.text, price) : null;
  const overTank = qty !== null && qty > remaining;
  const ready = !!dayTs && !!buyer && amount !== null && amount !== 0n && !overTank && fat.reading.ok;
  const fatX100 = fat.reading.ok && fat.reading.value !== null ? percentToBp(fat.reading.text) : null;

  return (
    <Card title="فروش شیر به کارخانه">
      <div className="grid gap-3 md:grid-cols-4">
        <Field label="خریدار">
          <PersonPicker label="خریدار" role="customer" placeholder="کارخانه…" value={buyer} onChange={setBuyer} />
        </Field>
        <Field label={`لیتر (حداکثر ${groupedNumber(remaining)})`}>
          <NumberInput aria-label="لیتر" rule="quantity" text={liters.text} onTextChange={(text, reading) => setLiters({ text, reading })} />
        </Field>
        <Field label="نرخ هر لیتر">
          <MoneyInput aria-label="نرخ هر لیتر" value={price} onValueChange={setPrice} />
        </Field>
        <Field label="درصد چربی">
          <NumberInput aria-label="درصد چربی" rule="percent" text={fat.text} onTextChange={(text, reading) => setFat({ text, reading })} />
        </Field>
      </div>
      {amount !== null && (
        <p className="mt-3 text-sm" data-testid="milk-amount">
          {"مبلغ "}
          <Money value={amount} />
        </p>
      )}
      <ScopeAction className="mt-3" disabled={!ready} sends={dayRefusals} onClick={() => setSettling(true)}>
        ثبت فروش
      </ScopeAction>
      {ready && buyer && amount !== null && (
        <SaleSettle
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={amount}
          allowCredit
          title="فروش شیر خام"
          write={milkSaleSettlement({ day: dayTs, personId: buyer.id, liters: qty, pricePerLiter: price!.toString(), fatX100 })}
          success={(answer) =>
            `فروش شیر ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: string } | null)?.invoiceNumber ?? "")}`
          }
          onDone={() => setLiters(EMPTY)}
        />
      )}
    </Card>
  );
}

function Milk() {
  const { can } = useSession();
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const dayTs = day ? localNoonTimestamp(day) : null;
  const herd = useQuery(herdQuery());
  const milk = useQuery({ ...milkDayQuery(dayTs), enabled: dayTs !== null });
  // The day is a box of the header; the round and the sale are recorded for it.
  const dayRefusals = useRefusalScope();

  return (
    <div className="space-y-4">
      <PageHeader
        title="شیر روزانه و فروش"
        description="شیر هر رأس در هر نوبت؛ شیر دام‌های تحت درمان از فروش کسر می‌شود"
        actions={
          <RefusalScope scope={dayRefusals}>
            <Field label="روز">
              <DateInput aria-label="روز" value={day} onValueChange={setDay} />
            </Field>
          </RefusalScope>
        }
      />
      <DayFigures day={milk.data} />
      <RoundCard dayTs={dayTs} dayRefusals={dayRefusals} milkQuery={milk} herd={herd} manage={can("inventory.adjust")} />
      {can("sales.invoice.create") && <SaleCard dayTs={dayTs} dayRefusals={dayRefusals} remaining={milk.data?.remaining ?? 0} />}
    </div>
  );
}

/** The day's milk: figures, one round's litres for every milking animal, and the sale to a plant. */
export function MilkPage() {
  return (
    <DairyLine>
      <Milk />
    </DairyLine>
  );
}

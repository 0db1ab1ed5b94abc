"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Code,
  ScopeAction,
  Card,
  EmptyState,
  Field,
  Money,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  thresholdTone,
  useBusyAction,
  useToast,
  type BadgeTone,
  type ToneStep,
  NumberInput,
  RecordView,
} from "@/frame/ui";
import { DateInput, isoDaysFromToday, todayIso } from "@/frame/inputs";
import { bpToPercentText, readCount, readPercent, toPersianDigits, type IsoDate } from "@/framework/value";
import { collectionStatsQuery, createMarkdown, type CollectionRow, type ModelRow } from "./queries";

export const NO_COLLECTION = "بدون کالکشن";
export const MAX_STEPS = 8;

interface Step {
  days: string;
  percent: string;
}

const FIRST_STEPS: Step[] = [
  { days: "7", percent: "20" },
  { days: "7", percent: "30" },
  { days: "14", percent: "50" },
];

const SELL_THROUGH_TONES: ToneStep<BadgeTone>[] = [
  { atLeast: 60, tone: "green" },
  { atLeast: 30, tone: "amber" },
];

/** The sell-through badge: green from 60, amber from 30, red below; a grey dash without stock or sale. */
export function SellThrough({ value }: { value: number | null }) {
  if (value === null) return <Badge>—</Badge>;
  return <Badge tone={thresholdTone<BadgeTone>(value, SELL_THROUGH_TONES, "red")}>{toPersianDigits(value)}٪</Badge>;
}

/** The step after the last: a week at ten percent deeper. */
export function nextStep(steps: readonly Step[]): Step {
  const last = readPercent(steps[steps.length - 1]?.percent ?? "");
  return { days: "7", percent: bpToPercentText((last.ok ? last.bp : 0) + 1000) };
}

export function CollectionsPage() {
  const [from, setFrom] = useState<IsoDate | null>(() => isoDaysFromToday(-90));
  const [to, setTo] = useState<IsoDate | null>(() => todayIso());
  const [selected, setSelected] = useState<string | null>(null);

  const stats = useQuery({ ...collectionStatsQuery(from, to), enabled: Boolean(from && to) });
  const collections = stats.data?.collections ?? [];
  const models = (stats.data?.models ?? []).filter(
    (m) => selected === null || (m.collection || NO_COLLECTION) === selected,
  );
  const markdownChoices = collections.map((c) => c.collection).filter((c) => c !== NO_COLLECTION);
  const followed = selected !== null && selected !== NO_COLLECTION ? selected : "";

  return (
    <div className="space-y-4">
      <PageHeader
        title="کالکشن و حراج پلکانی"
        description="نرخ فروش (فروش ÷ فروش + موجودی) هر کالکشن و مدل؛ کالکشن کم‌فروش را با حراج پلکانی خودکار در صندوق تخفیف دهید"
      />
      <Card
        title="کالکشن‌ها"
        actions={
          <div className="flex gap-2">
            <Field label="از">
              <DateInput value={from} onValueChange={setFrom} />
            </Field>
            <Field label="تا">
              <DateInput value={to} onValueChange={setTo} />
            </Field>
          </div>
        }
      >
        <RecordView query={stats}>
          {(data) =>
            // The answer may leave either list out: read as empty.
            (data.collections ?? []).length === 0 ? (
              <EmptyState title="مدلی تعریف نشده" description="برای هر مدل فصل و کالکشن را در فیلدهای کالا وارد کنید." action={{ label: "کالاها", href: "/inventory/items" }} />
            ) : (
              <CollectionsTable
                collections={data.collections ?? []}
                selected={selected}
                onToggle={(c) => setSelected((s) => (s === c ? null : c))}
              />
            )
          }
        </RecordView>
      </Card>

      {stats.data && <ModelsCard selected={selected} models={models} />}

      <MarkdownCard choices={markdownChoices} followed={followed} />
    </div>
  );
}

/** The collections with their sell-through; a click picks one (again, drops it) to list its models. */
function CollectionsTable({
  collections,
  selected,
  onToggle,
}: {
  collections: readonly CollectionRow[];
  selected: string | null;
  onToggle: (collection: string) => void;
}) {
  return (
    <Table>
      <TableHead columns={["کالکشن", "فصل", "مدل", "موجودی", "ارزش موجودی", "فروش (تعداد)", "فروش (مبلغ)", "نرخ فروش"]} />
      <tbody>
        {collections.map((c) => (
          <tr
            key={c.collection}
            aria-selected={selected === c.collection}
            className={selected === c.collection ? "cursor-pointer bg-blue-50 dark:bg-blue-950" : "cursor-pointer"}
            onClick={() => onToggle(c.collection)}
          >
            <Td>{c.collection}</Td>
            <Td>{c.season || "—"}</Td>
            <Td>{toPersianDigits(c.models)}</Td>
            <Td>{toPersianDigits(c.onHand)}</Td>
            <Td>
              <Money value={c.stockValue} />
            </Td>
            <Td>{toPersianDigits(c.sold)}</Td>
            <Td>
              <Money value={c.sales} />
            </Td>
            <Td>
              <SellThrough value={c.sellThrough} />
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

/** The models of the chosen collection (all of them with none chosen). */
function ModelsCard({ selected, models }: { selected: string | null; models: readonly ModelRow[] }) {
  return (
    <Card title={selected === null ? "مدل‌ها" : `مدل‌های ${selected}`}>
      {models.length === 0 ? (
        <EmptyState title="مدلی نیست" />
      ) : (
        <Table>
          <TableHead columns={["کد", "مدل", "ترکیب", "موجودی", "فروش", "نرخ فروش"]} />
          <tbody>
            {models.map((m) => (
              <tr key={m.id}>
                <Td>
                  <Code>{m.code}</Code>
                </Td>
                <Td>{m.name}</Td>
                <Td>{toPersianDigits(m.variants)}</Td>
                <Td>{toPersianDigits(m.onHand)}</Td>
                <Td>{toPersianDigits(m.sold)}</Td>
                <Td>
                  <SellThrough value={m.sellThrough} />
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

/**
 * The stepped markdown of a collection: the collection (the one chosen in
 * the table unless another is picked here), the start and the steps; each
 * step is checked before anything is sent.
 */
function MarkdownCard({ choices, followed }: { choices: readonly string[]; followed: string }) {
  const toast = useToast();
  const qc = useQueryClient();
  const [picked, setPicked] = useState<string | null>(null);
  const [start, setStart] = useState<IsoDate | null>(() => todayIso());
  const [steps, setSteps] = useState<Step[]>(FIRST_STEPS);
  const { busy, run } = useBusyAction();
  const collection = picked ?? followed;

  const setStep = (index: number, change: Partial<Step>) =>
    setSteps((all) => all.map((s, i) => (i === index ? { ...s, ...change } : s)));

  const build = async () => {
    if (busy !== null || !collection || !start) return;
    const sentSteps: { days: number; percentBp: number }[] = [];
    for (const [i, step] of steps.entries()) {
      // A step of 0 days is refused as typed, never sent as a day.
      const days = readCount(step.days, { min: 0, empty: 0 });
      const percent = readPercent(step.percent);
      if (!days.ok || days.value < 1) {
        const why = !days.ok ? days.error : step.days.trim() === "" ? "تعداد روز را وارد کنید" : "تعداد روز دست‌کم ۱ است";
        toast(`مرحله ${toPersianDigits(i + 1)}: ${why}`, "error");
        return;
      }
      if (!percent.ok) {
        toast(`مرحله ${toPersianDigits(i + 1)}: ${percent.error}`, "error");
        return;
      }
      sentSteps.push({ days: days.value, percentBp: percent.bp });
    }
    await run("markdown", async () => {
      const answer = await createMarkdown(qc, { collection, start, steps: sentSteps });
      const made = Array.isArray(answer.promotions) ? answer.promotions.length : answer.promotions;
      toast(`${toPersianDigits(made)} مرحله حراج برای ${toPersianDigits(answer.items)} کالا ساخته شد`, "success");
    });
  };

  return (
    <Card title="حراج پلکانی">
      <div className="space-y-3">
        <div className="flex flex-wrap gap-3">
          <Field label="کالکشن">
            <Select value={collection} onChange={(e) => setPicked(e.target.value)}>
              <option value="">انتخاب کنید…</option>
              {choices.map((c) => (
                <option key={c} value={c}>
                  {c}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="شروع">
            <DateInput value={start} onValueChange={setStart} />
          </Field>
        </div>
        {steps.map((step, i) => (
          <div key={i} className="flex flex-wrap items-end gap-2">
            <Field label={`مرحله ${toPersianDigits(i + 1)}: روز`}>
              <NumberInput rule="count" wrapperClassName="w-24" text={step.days} onTextChange={(days) => setStep(i, { days })} />
            </Field>
            <Field label="درصد">
              <NumberInput
                rule="percentBp"
                aria-label={`درصد مرحله ${toPersianDigits(i + 1)}`}
                text={step.percent}
                onTextChange={(t) => setStep(i, { percent: t })}
              />
            </Field>
            {steps.length > 1 && (
              <Button
                variant="outline"
                aria-label={`حذف مرحله ${toPersianDigits(i + 1)}`}
                onClick={() => setSteps((all) => all.filter((_, j) => j !== i))}
              >
                ×
              </Button>
            )}
          </div>
        ))}
        <Button
          variant="outline"
          disabled={steps.length >= MAX_STEPS}
          onClick={() => setSteps((all) => (all.length >= MAX_STEPS ? all : [...all, nextStep(all)]))}
        >
          مرحله
        </Button>
        <p className="text-sm text-gray-500 dark:text-gray-400">
          هر مرحله یک جشنواره تاریخ‌دار است و در «فروش ← جشنواره‌ها» دیده و ویرایش می‌شود؛ درصدها باید صعودی باشند.
        </p>
        <ScopeAction loading={busy === "markdown"} disabled={busy !== null || !collection || !start} onClick={() => void build()}>
          ساخت حراج
        </ScopeAction>
      </div>
    </Card>
  );
}

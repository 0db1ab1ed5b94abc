"use client";

import { useEffect, useRef, useState, type ReactNode } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { formatIsoJalali, splitList, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  Input,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Textarea,
  Th,
  cn,
  useToast,
  useBusyAction,
  QueryError,
  RecordView,
  Form,
  Check,
  TableHead,
} from "@/frame/ui";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { bankAccountLabel, useTreasuryAccounts } from "@/shared/treasury";
import { SalesChartWidget } from "@/tools/dashboard";
import { simpleRecordRequest, simpleRecordWritten } from "@/tools/simple";
import { aiAnomaliesQuery, aiDigestQuery, aiForecastQuery, aiQuery, aiSettingsSaved, askAi, draftFromSentence, saveAiSettings, sendDigestNow } from "./queries";
import type { AiForecast, AiInfo } from "./model";
import type { Column, AiOutput, AiAnswer, AiDraft } from "./model";
export type { AiOutput, AiAnswer, AiDraft } from "./model";
export type { AiAnomaly, AiForecast, AiInfo } from "./model";

export { AI_KEY } from "./queries";
const MAX_ROWS = 20;
const SUGGESTIONS = ["سود ماه قبل چقدر بود؟", "کی بیشتر از همه بدهکاره؟", "کدوم کالاها سه ماهه فروش نرفتن؟", "چک‌های این هفته", "فروش امروز چقدره؟", "هزینه‌های این ماه"];
const MISSING: Record<string, string> = { kind: "نوع عملیات", amount: "مبلغ", person: "طرف حساب", category: "دسته هزینه" };
const TABS = ["بپرس", "ثبت با جمله", "پیش‌بینی", "هشدارها و خلاصه روزانه"] as const;
type Tab = (typeof TABS)[number];

export const isAiOff = (info: AiInfo | undefined) => !info || info.provider === "off" || !info.enabled;

/** An output as a table of at most 20 rows; a chart becomes "روز" and its label in money. */
export function outputTable(output: AiOutput): { columns: Column[]; rows: Record<string, unknown>[] } {
  if ("chart" in output) {
    return {
      columns: [{ key: "x", label: "روز", type: "text" }, { key: "y", label: output.chart.label, type: "money" }],
      rows: (output.chart.points ?? []).slice(0, MAX_ROWS).map((p) => ({ x: p.x, y: p.y })),
    };
  }
  return { columns: output.table.columns ?? [], rows: (output.table.rows ?? []).slice(0, MAX_ROWS) };
}

/** The draft's money line: cash into a cash box, else a card or transfer into a bank account. */
export function draftMoneyLine(draft: Pick<AiDraft, "amount" | "method">, place: { cash: boolean; id: string }) {
  return {
    method: place.cash ? "cash" : draft.method === "card" ? "card" : "transfer",
    amount: draft.amount,
    cashBoxId: place.cash ? place.id : null,
    bankAccountId: place.cash ? null : place.id,
  };
}

export const missingText = (missing: readonly string[]) => "جمله کامل نیست: " + missing.map((m) => MISSING[m] ?? m).join("، ") + " را بنویسید.";

function OutputView({ output }: { output: AiOutput }) {
  const { columns, rows } = outputTable(output);
  if (rows.length === 0) return null;
  return (
    <Table>
      <thead><tr>{columns.map((c) => <Th key={c.key}>{c.label}</Th>)}</tr></thead>
      <tbody>
        {rows.map((r, i) => (
          <tr key={i}>
            {columns.map((c) => (
              <Td key={c.key}>{c.type === "money" ? <Money value={String(r[c.key] ?? 0)} /> : toPersianDigits(String(r[c.key] ?? ""))}</Td>
            ))}
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

interface Entry { id: number; question: string; answer?: AiAnswer }

function AskTab() {
  const toast = useToast();
  const [entries, setEntries] = useState<Entry[]>([]);
  const [text, setText] = useState("");
  const [pending, setPending] = useState(false);
  const nextId = useRef(0);
  const end = useRef<HTMLDivElement>(null);
  useEffect(() => { end.current?.scrollIntoView?.({ behavior: "smooth" }); }, [entries]);

  const ask = async (raw: string) => {
    const question = raw.trim();
    if (question.length < 2 || pending) return;
    const id = nextId.current++;
    setEntries((e) => [...e, { id, question }]);
    setText("");
    setPending(true);
    try {
      const answer = await askAi(question);
      setEntries((e) => e.map((x) => (x.id === id ? { ...x, answer } : x)));
    } catch (err) {
      setEntries((e) => e.filter((x) => x.id !== id));
      toast(errorText(err), "error");
    } finally {
      setPending(false);
    }
  };

  return (
    <div className="space-y-3">
      {entries.length === 0 && (
        <div className="flex flex-wrap gap-2">
          {SUGGESTIONS.map((s) => <Button key={s} size="sm" variant="secondary" onClick={() => void ask(s)}>{s}</Button>)}
        </div>
      )}
      {entries.map((e) => (
        <div key={e.id} className="space-y-2">
          <p className="w-fit rounded-xl bg-blue-50 px-3 py-2 dark:bg-blue-950/40">{e.question}</p>
          {e.answer ? (
            <div className="space-y-2">
              <p className="whitespace-pre-line">{e.answer.answer}</p>
              {(e.answer.outputs ?? []).map((o, i) => <OutputView key={i} output={o} />)}
            </div>
          ) : <p className="text-sm text-gray-500 dark:text-gray-400">در حال بررسی داده‌ها…</p>}
        </div>
      ))}
      <div ref={end} />
      <Form className="flex gap-2" onSubmit={(e) => { e.preventDefault(); void ask(text); }}>
        <Input aria-label="پرسش" placeholder="مثلاً: سود ماه قبل چقدر بود؟" value={text} onChange={(e) => setText(e.target.value)} />
        <Button type="submit" disabled={pending || text.trim().length < 2}>بپرس</Button>
      </Form>
    </div>
  );
}

function DraftTab() {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const { boxes, banks } = useTreasuryAccounts();
  const activeBoxes = boxes.filter((b) => b.isActive);
  const activeBanks = banks.filter((b) => b.isActive);
  const [text, setText] = useState("");
  const [sentence, setSentence] = useState("");
  const [draft, setDraft] = useState<AiDraft | null>(null);
  const [personId, setPersonId] = useState("");
  const [placeId, setPlaceId] = useState("");
  const { busy, run } = useBusyAction();

  const understand = useMutation({
    mutationFn: (t: string) => draftFromSentence(t),
    onSuccess: (d, t) => { submission.reset(); setDraft(d); setSentence(t); setPersonId(d.candidates?.[0]?.id ?? ""); setPlaceId(""); },
    onError: (e) => toast(errorText(e), "error"),
  });

  const cash = !!draft && (draft.method === "cash" || (draft.method === null && activeBoxes.length > 0));
  const places = cash ? activeBoxes.map((b) => ({ id: b.id, label: b.name })) : activeBanks.map((b) => ({ id: b.id, label: bankAccountLabel(b) }));
  const place = places.find((p) => p.id === placeId)?.id ?? places[0]?.id ?? "";
  const withPerson = draft?.kind === "receipt" || draft?.kind === "payment";
  const ready = !!draft?.kind && !!draft.amount && !!place && (!withPerson || !!personId);

  const drop = () => { submission.reset(); setDraft(null); };
  const confirm = async () => {
    if (!draft || !ready || busy !== null) return;
    await run("confirm", async () => {
      const request = simpleRecordRequest(draft.kind!, {
        categoryKey: draft.categoryKey, personId, description: sentence, line: draftMoneyLine(draft, { cash, id: place }),
      });
      await submission.attempt(request, sendKeyed);
      toast("ثبت شد؛ سند حسابداری خودکار صادر شد", "success");
      setDraft(null);
      setText("");
      void simpleRecordWritten(qc);
    });
  };

  return (
    <div className="space-y-3">
      <Field label="چه اتفاقی افتاد؟">
        <Textarea value={text} onChange={(e) => setText(e.target.value)} />
      </Field>
      <p className="text-xs text-gray-600 dark:text-gray-400">مثلاً: «۲ میلیون تومان اجاره مغازه از صندوق دادم» یا «از آقای رضایی ۵ میلیون کارت به کارت گرفتم»</p>
      <Button disabled={text.trim().length < 3} loading={understand.isPending} onClick={() => understand.mutate(text)}>فهمیدن</Button>
      {draft && (
        <Card>
          <div className="space-y-2">
            {draft.summary
              ? <p className="font-bold">{draft.summary}</p>
              : <p className="text-amber-700 dark:text-amber-400">{missingText(draft.missing ?? [])}</p>}
            {withPerson && (
              draft.candidates?.length
                ? (
                  <Field label="طرف حساب">
                    <Select value={personId} onChange={(e) => setPersonId(e.target.value)}>
                      {draft.candidates.map((c) => <option key={c.id} value={c.id}>{c.displayName}</option>)}
                    </Select>
                  </Field>
                )
                : <p className="text-red-600">شخصی با این نام پیدا نشد؛ ابتدا در «اشخاص» ثبت کنید</p>
            )}
            <Field label={cash ? "صندوق" : "حساب بانکی"}>
              <Select value={place} onChange={(e) => setPlaceId(e.target.value)}>
                {places.map((p) => <option key={p.id} value={p.id}>{p.label}</option>)}
              </Select>
            </Field>
            <div className="flex gap-2">
              <Button disabled={!ready} loading={busy !== null} onClick={() => void confirm()}>تأیید و ثبت</Button>
              <Button variant="secondary" onClick={drop}>انصراف</Button>
            </div>
          </div>
        </Card>
      )}
    </div>
  );
}

function ForecastTab() {
  const forecast = useQuery(aiForecastQuery());
  return <RecordView query={forecast}>{(f) => <Forecast f={f} />}</RecordView>;
}

function Forecast({ f }: { f: AiForecast }) {
  const trend = f.trendPerDay >= 0 ? "افزایشی" : "کاهشی";
  return (
    <div className="space-y-4">
      <Card title="پیش‌بینی فروش ۱۴ روز آینده">
        {f.basedOnDays < 7 ? <EmptyState title="داده کافی نیست" description="حداقل یک هفته فروش لازم است" /> : (
          <>
            <SalesChartWidget points={f.sales.map((s) => ({ ...s, count: 0 }))} totalLabel="جمع ۱۴ روز آینده" ariaLabel="نمودار پیش‌بینی فروش ۱۴ روز آینده" />
            <p className="mt-2 text-sm">
              بر اساس {toPersianDigits(String(f.basedOnDays))} روز گذشته؛ روند روزانه {trend} (<Money value={String(Math.abs(Math.round(f.trendPerDay)))} />)
            </p>
          </>
        )}
      </Card>
      <Card title="نقدینگی ۶۰ روز آینده (با چک‌های سررسید)">
        <p className="text-sm">موجودی فعلی: <Money value={f.cash.opening} />، میانگین جریان روزانه: <Money value={f.cash.avgDaily} colored /></p>
        {f.cash.firstNegative ? (
          <p className="my-2 rounded-lg border border-red-200 bg-red-50 p-3 text-red-800 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300">
            هشدار: حدود {formatIsoJalali(f.cash.firstNegative)} نقدینگی منفی می‌شود (کمترین: <Money value={f.cash.minBalance} />)
          </p>
        ) : <p className="my-2 text-sm">در ۶۰ روز آینده کسری نقدینگی پیش‌بینی نمی‌شود.</p>}
        <Table>
          <tbody>
            {f.cash.series.slice(0, 20).map((d) => (
              <tr key={d.date}><Td>{formatIsoJalali(d.date)}</Td><Td><Money value={d.balance} colored /></Td><Td>{(d.events ?? []).join("، ")}</Td></tr>
            ))}
          </tbody>
        </Table>
      </Card>
      <Card title="کالاهایی که به‌زودی تمام می‌شوند">
        {f.stockouts.length === 0 ? <p className="text-sm">کالایی تا دو هفته آینده تمام نمی‌شود</p> : (
          <Table>
            <TableHead columns={["کالا", "موجودی", "روز تا اتمام"]} />
            <tbody>
              {f.stockouts.map((s) => (
                <tr key={s.id}>
                  <Td>{s.name}</Td><Td>{toPersianDigits(String(s.stock))}</Td>
                  <Td>{s.days <= 3 ? <Badge tone="red">{toPersianDigits(String(s.days))}</Badge> : toPersianDigits(String(s.days))}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </Card>
    </div>
  );
}

function AlertsTab({ info }: { info: AiInfo }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const anomalies = useQuery(aiAnomaliesQuery());
  const digest = useQuery(aiDigestQuery());
  const [enabled, setEnabled] = useState(info.enabled);
  const [digestOn, setDigestOn] = useState(info.digest?.enabled ?? false);
  const [hour, setHour] = useState(info.digest?.hour ?? 0);
  const [mobiles, setMobiles] = useState((info.digest?.mobiles ?? []).join("، "));
  useEffect(() => {
    setEnabled(info.enabled); setDigestOn(info.digest?.enabled ?? false); setHour(info.digest?.hour ?? 0);
    setMobiles((info.digest?.mobiles ?? []).join("، "));
  }, [info]);
  const save = useMutation({
    mutationFn: () => saveAiSettings({ enabled, digest: { enabled: digestOn, hour, mobiles: splitList(mobiles) } }),
    onSuccess: () => { toast("تنظیمات ذخیره شد", "success"); void aiSettingsSaved(qc); },
    onError: (e) => toast(errorText(e), "error"),
  });
  const send = useMutation({
    mutationFn: () => sendDigestNow(),
    onSuccess: () => toast("خلاصه ارسال شد", "success"),
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <div className="space-y-4">
      <Card title="هشدارهای امروز">
        <ListView
          query={anomalies}
          items={anomalies.data}
          empty={{ title: "هشداری نیست", description: "تخفیف غیرعادی، فروش زیر قیمت تمام‌شده، ابطال‌های زیاد، کسری صندوق و هزینه غیرعادی بررسی می‌شود" }}
        >
          {(rows) => (
            <ul className="space-y-1">
              {rows.map((a, i) => (
                <li key={i} className="text-sm">
                  <Badge tone={a.severity === "critical" ? "red" : "amber"}>{a.severity === "critical" ? "مهم" : "توجه"}</Badge> {a.title} — {a.detail}
                </li>
              ))}
            </ul>
          )}
        </ListView>
      </Card>
      <Card title="خلاصه روزانه مدیر">
        {/* The digest's text is drawn as it comes, above the settings that stand without it; only its failure is said. */}
        <QueryError query={digest} />
        {!digest.isError && <p className="whitespace-pre-line text-sm">{digest.data?.polished}</p>}
        {can("settings.manage") && (
          <div className="mt-3 space-y-2">
            <Check label="دستیار هوشمند روشن باشد" checked={enabled} onCheckedChange={(on) => setEnabled(on)} />
            <Check label="ارسال خودکار پیامکی" checked={digestOn} onCheckedChange={(on) => setDigestOn(on)} />
            <Field label="ساعت ارسال">
              <Select value={String(hour)} onChange={(e) => setHour(Number(e.target.value))}>
                {Array.from({ length: 24 }, (_, h) => <option key={h} value={h}>{toPersianDigits(String(h))}:۰۰</option>)}
              </Select>
            </Field>
            <Field label="موبایل گیرندگان">
              <Input kind="phone" placeholder="09120000000، 09350000000" value={mobiles} onChange={(e) => setMobiles(e.target.value)} />
            </Field>
            <div className="flex gap-2">
              <Button loading={save.isPending} onClick={() => save.mutate()}>ذخیره</Button>
              <Button variant="secondary" disabled={!(info.digest?.mobiles ?? []).length} loading={send.isPending} onClick={() => send.mutate()}>ارسال همین حالا</Button>
            </div>
          </div>
        )}
      </Card>
    </div>
  );
}

function Off() {
  return <EmptyState title="دستیار خاموش است" description="از تب «هشدارها و خلاصه روزانه» روشن کنید" />;
}

export function AiPage() {
  const [tab, setTab] = useState<Tab>("بپرس");
  const [visited, setVisited] = useState<ReadonlySet<Tab>>(() => new Set<Tab>(["بپرس"]));
  const open = (t: Tab) => { setTab(t); setVisited((v) => (v.has(t) ? v : new Set([...v, t]))); };
  const info = useQuery(aiQuery());
  const claude = info.data?.provider === "claude";
  const off = isAiOff(info.data);
  // The conversation and the draft stay mounted while another tab is open.
  const kept = (t: Tab, node: ReactNode) => {
    if (off) return tab === t && <div role="tabpanel"><Off /></div>;
    return visited.has(t) && <div role="tabpanel" hidden={tab !== t}>{node}</div>;
  };
  const body = (
    <RecordView query={info}>
      {(data) => (
        <>
          {kept("بپرس", <AskTab />)}
          {kept("ثبت با جمله", <DraftTab />)}
          {tab === "پیش‌بینی" && <div role="tabpanel"><ForecastTab /></div>}
          {tab === "هشدارها و خلاصه روزانه" && <div role="tabpanel"><AlertsTab info={data} /></div>}
        </>
      )}
    </RecordView>
  );
  return (
    <div className="space-y-4">
      <PageHeader
        title="دستیار هوشمند"
        description={claude
          ? "پاسخ از داده‌های واقعی شما با هوش مصنوعی؛ هیچ ثبتی بدون تأیید شما انجام نمی‌شود"
          : "پاسخ از داده‌های واقعی شما؛ هیچ ثبتی بدون تأیید شما انجام نمی‌شود"}
        actions={info.data && (off ? <Badge>خاموش</Badge> : <Badge tone="green">{claude ? "هوش مصنوعی فعال" : "حالت پایه"}</Badge>)}
      />
      <div role="tablist" className="flex flex-wrap gap-1 border-b dark:border-gray-700">
        {TABS.map((t) => (
          <button key={t} type="button" role="tab" aria-selected={tab === t}
            className={cn("px-3 py-2 text-sm", tab === t && "border-b-2 border-blue-600 font-bold")} onClick={() => open(t)}>{t}</button>
        ))}
      </div>
      {body}
    </div>
  );
}

"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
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
  RecordView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  StatusFilter,
  Table,
  Td,
  Th,
  todayIso,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatJalali, formatMeasure, toPersianDigits, type IsoDate } from "@/framework/value";
import { lifecycleVocabulary, type CycleKind } from "@/framework/engines";
import { SettleAndPost } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { askText } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import {
  DEFAULT_UNIT,
  recordKinds,
  validQuantity,
  type Cycle,
} from "./model";
import { cycleKeys, cycleQuery, cyclesQuery } from "./queries";

const { CYCLE_KINDS, CYCLE_KIND_LABEL, CYCLE_ENTRY_LABEL } = lifecycleVocabulary;

const LIST_STATES = { active: { label: "فعال" }, closed: { label: "بسته" } } as const;
const CONSUME_KINDS = ["feed", "medicine", "input"] as const;

/** Marks the cycle and the lists stale after any change to it. */
function useCycleWrites(id: EntityId) {
  const qc = useQueryClient();
  return () => invalidateAfterWrite(qc, cycleKeys.one(id), cycleKeys.all);
}

function CycleList({
  status,
  onStatus,
  onOpen,
}: {
  status: string;
  onStatus: (s: string) => void;
  onOpen: (id: EntityId) => void;
}) {
  const list = useQuery(cyclesQuery(status));
  return (
    <Card title="دوره‌ها" actions={<StatusFilter map={LIST_STATES} value={status} onChange={onStatus} label="وضعیت دوره" />}>
      <ListView
        query={list}
        items={list.data}
        empty={{ title: "دوره‌ای نیست", description: "با «دوره جدید» جوجه‌ریزی، خرید دام یا کشت را شروع کنید." }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>دوره</Th>
                <Th>سن (روز)</Th>
                <Th>زنده/سطح</Th>
                <Th>تلفات</Th>
                <Th>FCR</Th>
                <Th>بهای دوره</Th>
                <Th>وضعیت</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)} className="cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800" onClick={() => onOpen(r.id)}>
                  <Td>{toPersianDigits(r.number)}</Td>
                  <Td>
                    <div className="font-medium">{r.title}</div>
                    <div className="text-xs text-gray-500">
                      {CYCLE_KIND_LABEL[r.kind] ?? r.kind}
                      {r.species ? ` — ${r.species}` : ""}
                    </div>
                  </Td>
                  <Td>{formatMeasure(r.kpi?.ageDays)}</Td>
                  <Td>{formatMeasure(r.kind === "livestock" ? r.kpi?.alive : r.startQty, { unit: r.unit })}</Td>
                  <Td>{r.kind === "livestock" ? formatMeasure(r.kpi?.mortalityPct) + (r.kpi?.mortalityPct == null ? "" : "٪") : "—"}</Td>
                  <Td>{formatMeasure(r.kpi?.fcr)}</Td>
                  <Td>
                    <Money value={r.inputCost} />
                  </Td>
                  <Td>{r.status === "active" ? <Badge tone="green">فعال</Badge> : <Badge>بسته</Badge>}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function NewCycleDialog({ open, onClose, onStarted }: { open: boolean; onClose: () => void; onStarted: (id: EntityId) => void }) {
  const qc = useQueryClient();
  const [kind, setKind] = useState<CycleKind>(CYCLE_KINDS[0]);
  const [title, setTitle] = useState("");
  const [species, setSpecies] = useState("");
  const [startQty, setStartQty] = useState("");
  const [unit, setUnit] = useState(DEFAULT_UNIT[CYCLE_KINDS[0]]);
  const [startDate, setStartDate] = useState<IsoDate | null>(todayIso());
  const [expectedEnd, setExpectedEnd] = useState<IsoDate | null>(null);
  const crop = kind === "crop";
  const qty = validQuantity(startQty);
  const ready = title.trim().length >= 2 && qty !== null && startDate !== null;

  const reset = () => {
    setKind(CYCLE_KINDS[0]);
    setTitle("");
    setSpecies("");
    setStartQty("");
    setUnit(DEFAULT_UNIT[CYCLE_KINDS[0]]);
    setStartDate(todayIso());
    setExpectedEnd(null);
  };

  const submit = async () => {
    const { id } = await apiRequest<{ id: EntityId }>("/x/cycles", {
      method: "POST",
      body: { kind, title: title.trim(), species: species.trim(), unit: unit.trim(), startQty: qty, startDate, expectedEnd },
    });
    await invalidateAfterWrite(qc, cycleKeys.all);
    reset();
    onStarted(id);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="دوره جدید"
      wide
      submitLabel="شروع دوره"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage="دوره شروع شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نوع">
          <Select
            aria-label="نوع دوره"
            data-autofocus
            value={kind}
            onChange={(e) => {
              const next = e.target.value as CycleKind;
              setKind(next);
              setUnit(DEFAULT_UNIT[next]);
            }}
          >
            {CYCLE_KINDS.map((k) => (
              <option key={k} value={k}>
                {CYCLE_KIND_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="عنوان">
          <Input
            aria-label="عنوان دوره"
            placeholder={crop ? "گندم آبی قطعه ۳" : "دوره پاییز سالن ۲"}
            value={title}
            onChange={(e) => setTitle(e.target.value)}
          />
        </Field>
        <Field label={crop ? "محصول" : "گونه"}>
          <Input aria-label="گونه" placeholder={crop ? "گندم" : "مرغ گوشتی"} value={species} onChange={(e) => setSpecies(e.target.value)} />
        </Field>
        <div className="flex items-end gap-2">
          <Field label={crop ? "سطح زیر کشت" : "تعداد اول دوره"} className="flex-1">
            <NumberInput aria-label="تعداد اول دوره" rule="plainQuantity" text={startQty} onTextChange={(t) => setStartQty(t)} />
          </Field>
          <Field label="واحد" className="w-28">
            <Input aria-label="واحد" value={unit} onChange={(e) => setUnit(e.target.value)} />
          </Field>
        </div>
        <Field label={crop ? "تاریخ کاشت" : "تاریخ جوجه‌ریزی/ورود"}>
          <DateInput aria-label="تاریخ شروع دوره" value={startDate} onValueChange={setStartDate} />
        </Field>
        <Field label="پایان پیش‌بینی">
          <DateInput aria-label="پایان پیش‌بینی" value={expectedEnd} onValueChange={setExpectedEnd} />
        </Field>
      </div>
    </FormDialog>
  );
}

function Tile({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-2 dark:border-gray-700" role="group" aria-label={label}>
      <div className="text-xs text-gray-500">{label}</div>
      <div className="font-bold">{children}</div>
    </div>
  );
}

function Figures({ cycle }: { cycle: Cycle }) {
  const k = cycle.kpi;
  const livestock = cycle.kind === "livestock";
  return (
    <div className="grid grid-cols-2 gap-2 md:grid-cols-5">
      <Tile label="سن دوره">{k.ageDays == null ? "—" : formatMeasure(k.ageDays, { unit: "روز" })}</Tile>
      {livestock ? (
        <>
          <Tile label="زنده">{formatMeasure(k.alive)}</Tile>
          <Tile label="تلفات">
            {k.dead == null ? "—" : `${formatMeasure(k.dead)} (${formatMeasure(k.mortalityPct)}٪)`}
          </Tile>
          <Tile label="خوراک مصرفی">{k.feedKg == null ? "—" : formatMeasure(k.feedKg, { unit: "کیلو" })}</Tile>
          <Tile label="ضریب تبدیل">{formatMeasure(k.fcr)}</Tile>
          <Tile label="شاخص تولید">{formatMeasure(k.epef)}</Tile>
        </>
      ) : (
        <>
          <Tile label="سطح">{formatMeasure(cycle.startQty, { unit: cycle.unit })}</Tile>
          <Tile label="عملکرد در واحد">{formatMeasure(k.yieldPerUnit)}</Tile>
        </>
      )}
      <Tile label="برداشت">{formatMeasure(k.harvestedKg)}</Tile>
      <Tile label="بهای دوره">
        <Money value={cycle.inputCost} />
      </Tile>
      <Tile label="مانده در جریان">
        <Money value={cycle.wip} />
      </Tile>
      {cycle.unitCost && (
        <Tile label="بهای هر واحد محصول">
          <Money value={cycle.unitCost} />
        </Tile>
      )}
    </div>
  );
}

function ConsumeBlock({ id }: { id: EntityId }) {
  const toast = useToast();
  const written = useCycleWrites(id);
  const { busy, run } = useBusyAction();
  const [kind, setKind] = useState<(typeof CONSUME_KINDS)[number]>("feed");
  const [item, setItem] = useState<Item | null>(null);
  const [qtyText, setQtyText] = useState("");
  const qty = validQuantity(qtyText);

  const save = () =>
    run("consume", async () => {
      if (!item || qty === null) return;
      await apiRequest(`/x/cycles/${encodeURIComponent(String(id))}/consume`, {
        method: "POST",
        body: { kind, lines: [{ itemId: item.id, qty }] },
      });
      toast("مصرف ثبت شد", "success");
      setItem(null);
      setQtyText("");
      await written();
    });

  return (
    <div className="space-y-2">
      <h3 className="font-medium">مصرف از انبار</h3>
      <div className="grid items-end gap-2 md:grid-cols-4">
        <Select aria-label="نوع مصرف" value={kind} onChange={(e) => setKind(e.target.value as typeof kind)}>
          {CONSUME_KINDS.map((k) => (
            <option key={k} value={k}>
              {CYCLE_ENTRY_LABEL[k]}
            </option>
          ))}
        </Select>
        <ItemPicker label="کالای مصرفی" kind="goods" value={item} onChange={setItem} />
        <NumberInput aria-label="مقدار مصرف" placeholder="مقدار" rule="plainQuantity" text={qtyText} onTextChange={(t) => setQtyText(t)} />
        <Button disabled={!item || qty === null} loading={busy === "consume"} onClick={() => void save()}>
          ثبت مصرف
        </Button>
      </div>
    </div>
  );
}

function ExpenseBlock({ id }: { id: EntityId }) {
  const [description, setDescription] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const ready = description.trim().length >= 2 && amount !== null && amount > 0n;
  return (
    <div className="space-y-2">
      <h3 className="font-medium">هزینه مستقیم</h3>
      <div className="grid items-end gap-2 md:grid-cols-3">
        <Input
          aria-label="شرح هزینه دوره"
          placeholder="دستمزد، دامپزشک، برق، …"
          value={description}
          onChange={(e) => setDescription(e.target.value)}
        />
        <MoneyInput aria-label="مبلغ هزینه دوره" value={amount} onValueChange={setAmount} />
        <Button variant="secondary" disabled={!ready} onClick={() => setSettling(true)}>
          پرداخت هزینه
        </Button>
      </div>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title={`پرداخت: ${description.trim()}`}
          path={`/x/cycles/${encodeURIComponent(String(id))}/expense`}
          body={{ description: description.trim() }}
          member="payments"
          success="هزینه ثبت شد"
          invalidate={[cycleKeys.one(id), cycleKeys.all]}
          onDone={() => {
            setDescription("");
            setAmount(null);
          }}
        />
      )}
    </div>
  );
}

function RecordBlock({ id, kind: cycleKind }: { id: EntityId; kind: CycleKind }) {
  const toast = useToast();
  const written = useCycleWrites(id);
  const { busy, run } = useBusyAction();
  const kinds = recordKinds(cycleKind);
  const [kind, setKind] = useState(kinds[0]);
  const [qtyText, setQtyText] = useState("");
  const [note, setNote] = useState("");
  const chosen = kinds.includes(kind) ? kind : kinds[0];
  const qty = validQuantity(qtyText);
  const ready = chosen === "note" ? note.trim().length >= 2 : qty !== null;

  const save = () =>
    run("record", async () => {
      if (!ready) return;
      const body: Record<string, unknown> = { kind: chosen, note: note.trim() };
      if (chosen !== "note") body.qty = qty;
      await apiRequest(`/x/cycles/${encodeURIComponent(String(id))}/record`, { method: "POST", body });
      toast("ثبت شد", "success");
      setQtyText("");
      setNote("");
      await written();
    });

  return (
    <div className="space-y-2">
      <h3 className="font-medium">ثبت روزانه</h3>
      <div className="grid items-end gap-2 md:grid-cols-4">
        <Select aria-label="نوع ثبت" value={chosen} onChange={(e) => setKind(e.target.value as typeof kind)}>
          {kinds.map((k) => (
            <option key={k} value={k}>
              {k === "weight" ? "میانگین وزن نمونه (کیلو)" : CYCLE_ENTRY_LABEL[k]}
            </option>
          ))}
        </Select>
        {chosen !== "note" && (
          <NumberInput
            aria-label="مقدار ثبت"
            placeholder={chosen === "weight" ? "کیلو" : "تعداد"}
            rule="plainQuantity"
            text={qtyText}
            onTextChange={(t) => setQtyText(t)}
          />
        )}
        <Input aria-label="توضیح ثبت" placeholder="توضیح" value={note} onChange={(e) => setNote(e.target.value)} />
        <Button disabled={!ready} loading={busy === "record"} onClick={() => void save()}>
          ثبت
        </Button>
      </div>
    </div>
  );
}

function HarvestBlock({ id, cycle }: { id: EntityId; cycle: Cycle }) {
  const toast = useToast();
  const written = useCycleWrites(id);
  const { busy, run } = useBusyAction();
  const livestock = cycle.kind === "livestock";
  const [item, setItem] = useState<Item | null>(null);
  const [qtyText, setQtyText] = useState("");
  const [headsText, setHeadsText] = useState("");
  const [final, setFinal] = useState(false);
  const qty = validQuantity(qtyText);
  const heads = validQuantity(headsText);
  const headsRefused = headsText.trim() !== "" && heads === null;
  const ready = item !== null && qty !== null && !headsRefused && (final || heads !== null);

  const save = () =>
    run("harvest", async () => {
      if (!ready || !item) return;
      const body: Record<string, unknown> = { itemId: item.id, qty, final };
      if (heads !== null) body.heads = heads;
      await apiRequest(`/x/cycles/${encodeURIComponent(String(id))}/harvest`, { method: "POST", body });
      toast("برداشت به انبار ثبت شد", "success");
      setItem(null);
      setQtyText("");
      setHeadsText("");
      setFinal(false);
      await written();
    });

  return (
    <div className="space-y-2">
      <h3 className="font-medium">{livestock ? "فروش زنده / کشتار" : "برداشت محصول"}</h3>
      <div className="grid items-end gap-2 md:grid-cols-5">
        <ItemPicker label="محصول برداشت" kind="goods" value={item} onChange={setItem} />
        <NumberInput
          aria-label="مقدار برداشت"
          placeholder={livestock ? "وزن کل (کیلو)" : "مقدار محصول"}
          rule="plainQuantity"
          text={qtyText}
          onTextChange={(t) => setQtyText(t)}
        />
        <NumberInput
          aria-label={livestock ? "تعداد خارج‌شده" : "سطح برداشت‌شده"}
          placeholder={livestock ? "تعداد" : `سطح (${cycle.unit})`}
          rule="plainQuantity"
          text={headsText}
          onTextChange={(t) => setHeadsText(t)}
        />
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={final} onChange={(e) => setFinal(e.target.checked)} />
          برداشت نهایی (بستن دوره)
        </label>
        <Button disabled={!ready} loading={busy === "harvest"} onClick={() => void save()}>
          ثبت برداشت
        </Button>
      </div>
    </div>
  );
}

function EventsTable({ cycle }: { cycle: Cycle }) {
  if (cycle.events.length === 0) return null;
  return (
    <Table>
      <thead>
        <tr>
          <Th>تاریخ</Th>
          <Th>رویداد</Th>
          <Th>شرح</Th>
          <Th>مقدار</Th>
          <Th>مبلغ</Th>
        </tr>
      </thead>
      <tbody>
        {cycle.events.map((e) => (
          <tr key={String(e.id)}>
            <Td>{formatJalali(e.at, "d MMM yyyy")}</Td>
            <Td>{CYCLE_ENTRY_LABEL[e.kind] ?? e.kind}</Td>
            <Td>{[e.item, e.note].filter(Boolean).join(" — ")}</Td>
            <Td>
              {toPersianDigits(e.qty ?? "")}
              {e.heads ? ` (${toPersianDigits(e.heads)})` : ""}
            </Td>
            <Td>{e.amount === "0" ? "—" : <Money value={e.amount} />}</Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

function CycleCard({ id }: { id: EntityId }) {
  const { can } = useSession();
  const toast = useToast();
  const written = useCycleWrites(id);
  const { busy, run } = useBusyAction();
  const query = useQuery(cycleQuery(id));
  const cycle = query.data;
  if (query.isError || !cycle) return <RecordView query={query}>{() => null}</RecordView>;
  const active = cycle.status === "active";

  const close = () =>
    run("close", async () => {
      const reason = askText("علت بستن دوره بدون برداشت (مانده بها به زیان می‌رود)");
      if (reason === null || reason.length < 2) return;
      await apiRequest(`/x/cycles/${encodeURIComponent(String(id))}/close`, { method: "POST", body: { reason } });
      toast("دوره بسته شد", "success");
      await written();
    });

  return (
    <Card
      title={`${cycle.title} — ${CYCLE_KIND_LABEL[cycle.kind] ?? cycle.kind}`}
      actions={
        active && can("inventory.docs.void") ? (
          <Button variant="danger" loading={busy === "close"} onClick={() => void close()}>
            بستن با زیان
          </Button>
        ) : null
      }
    >
      <div className="space-y-4">
        <Figures cycle={cycle} />
        {active && (
          <>
            <div className="grid gap-4 md:grid-cols-2">
              <ConsumeBlock id={id} />
              <ExpenseBlock id={id} />
            </div>
            <RecordBlock key={cycle.kind} id={id} kind={cycle.kind} />
            <HarvestBlock id={id} cycle={cycle} />
          </>
        )}
        <EventsTable cycle={cycle} />
      </div>
    </Card>
  );
}

/** Rearing and growing cycles: the list, a new cycle, and the open cycle's work. */
export function CyclesPage() {
  const [status, setStatus] = useState("active");
  const [openId, setOpenId] = useState<EntityId | null>(null);
  const [creating, setCreating] = useState(false);
  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های پرورش و کشت"
        description="بهای تمام‌شده هر دوره (خوراک، دارو، نهاده، دستمزد)، تلفات، وزن‌کشی، ضریب تبدیل و شاخص تولید، برداشت و فروش زنده"
        actions={<Button onClick={() => setCreating(true)}>دوره جدید</Button>}
      />
      <CycleList status={status} onStatus={setStatus} onOpen={setOpenId} />
      {openId !== null && <CycleCard key={String(openId)} id={openId} />}
      <NewCycleDialog
        open={creating}
        onClose={() => setCreating(false)}
        onStarted={(id) => {
          setStatus("active");
          setOpenId(id);
        }}
      />
    </div>
  );
}

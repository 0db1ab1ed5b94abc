"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Check,
  Card,
  Input,
  RecordView,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMeasure, toPersianDigits } from "@/framework/value";
import { lifecycleVocabulary, type CycleKind } from "@/framework/engines";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { askText } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import { recordKinds, validQuantity, type Cycle } from "./model";
import {
  closeCycle,
  consumeInCycle,
  cycleQuery,
  harvestCycle,
  recordInCycle,
  type CycleRecordBody,
  type HarvestBody,
  cycleExpenseSettlement,
} from "./queries";

const { CYCLE_KIND_LABEL, CYCLE_ENTRY_LABEL } = lifecycleVocabulary;

const CONSUME_KINDS = ["feed", "medicine", "input"] as const;

/** Marks the cycle and the lists stale after any change to it. */

function Tile({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-2 dark:border-gray-700" role="group" aria-label={label}>
      <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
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
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [kind, setKind] = useState<(typeof CONSUME_KINDS)[number]>("feed");
  const [item, setItem] = useState<Item | null>(null);
  const [qtyText, setQtyText] = useState("");
  const qty = validQuantity(qtyText);

  const save = () =>
    run("consume", async () => {
      if (!item || qty === null) return;
      await consumeInCycle(qc, id, { kind, lines: [{ itemId: item.id, qty }] });
      toast("مصرف ثبت شد", "success");
      setItem(null);
      setQtyText("");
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
  usePreloadWhenIdle(SettleAndPost);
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
          write={cycleExpenseSettlement(id, description.trim())}
          success="هزینه ثبت شد"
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
  const qc = useQueryClient();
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
      const body: CycleRecordBody = { kind: chosen, note: note.trim() };
      if (chosen !== "note" && qty !== null) body.qty = qty;
      await recordInCycle(qc, id, body);
      toast("ثبت شد", "success");
      setQtyText("");
      setNote("");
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
  const qc = useQueryClient();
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
      if (qty === null) return;
      const body: HarvestBody = { itemId: item.id, qty, final };
      if (heads !== null) body.heads = heads;
      await harvestCycle(qc, id, body);
      toast("برداشت به انبار ثبت شد", "success");
      setItem(null);
      setQtyText("");
      setHeadsText("");
      setFinal(false);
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
        <Check label="برداشت نهایی (بستن دوره)" checked={final} onCheckedChange={setFinal} />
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
      <TableHead columns={["تاریخ", "رویداد", "شرح", "مقدار", "مبلغ"]} />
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

export function CycleCard({ id }: { id: EntityId }) {
  const query = useQuery(cycleQuery(id));
  return <RecordView query={query}>{(cycle) => <CycleView id={id} cycle={cycle} />}</RecordView>;
}

/** One cycle: its figures, the day's records, consumption, costs and harvest, and its events. */
function CycleView({ id, cycle }: { id: EntityId; cycle: Cycle }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const active = cycle.status === "active";

  const close = () =>
    run("close", async () => {
      const reason = askText("علت بستن دوره بدون برداشت (مانده بها به زیان می‌رود)");
      if (reason === null || reason.length < 2) return;
      await closeCycle(qc, id, { reason });
      toast("دوره بسته شد", "success");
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

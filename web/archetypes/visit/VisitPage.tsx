"use client";

import { useRef, useState, type FormEvent } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { getSyncEngine, useSyncStatus } from "@/devices-pos/offline";
import { newOpId } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  QueryError,
  Field,
  RecordView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Textarea,
  cn,
  useBusyAction,
  useToast,
  Form,
} from "@/frame/ui";
import { fieldSalesVocabulary, type VisitOutcome } from "@/framework/engines";
import { toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { mapLink } from "@/archetypes/shared";
import {
  buildVisit,
  canRecord,
  distanceText,
  orderTotal,
  type OrderLine,
  type Position,
  type VisitStop,
} from "./model";
import { usePosition, usePositionReports } from "./position";
import { fieldTodayQuery, sendVisit, visitRecorded } from "./queries";

const { VISIT_OUTCOMES, VISIT_OUTCOME_LABEL } = fieldSalesVocabulary;

function QueueBadge() {
  const status = useSyncStatus();
  if (!status) return null;
  return status.pending > 0 ? (
    <Badge tone="amber">{`${toPersianDigits(status.pending)} ویزیت در صف ارسال`}</Badge>
  ) : (
    <Badge>همه ویزیت‌ها ارسال شده</Badge>
  );
}

function StopButton({ stop, outcome, onOpen }: { stop: VisitStop; outcome: VisitOutcome | null; onOpen: () => void }) {
  const under = stop.distanceM === null || stop.distanceM === undefined ? stop.route : `${stop.route}، ${distanceText(stop.distanceM)}`;
  return (
    <button
      type="button"
      onClick={onOpen}
      data-testid="visit-stop"
      className={cn(
        "flex w-full items-center justify-between gap-3 rounded-xl border border-gray-200 p-4 text-right dark:border-gray-700",
        // A visited stop still opens: set apart by its ground, not dimmed below reading.
        outcome && "bg-gray-50 dark:bg-gray-900",
      )}
    >
      <span className="min-w-0">
        <span className="block font-bold">{stop.name}</span>
        <span className="block text-sm text-gray-600 dark:text-gray-400">{under}</span>
      </span>
      {outcome ? (
        <Badge tone={outcome === "order" ? "green" : "neutral"}>{VISIT_OUTCOME_LABEL[outcome]}</Badge>
      ) : (
        <span className="text-sm text-[var(--kelvaro-primary-text)]">ویزیت ←</span>
      )}
    </button>
  );
}

interface VisitFormProps {
  stop: VisitStop;
  position: Position | null;
  onDone: (outcome: VisitOutcome) => void;
  onBack: () => void;
}

function VisitForm({ stop, position, onDone, onBack }: VisitFormProps) {
  const treasury = useTreasuryAccounts();
  const { boxes } = treasury;
  const { busy, run } = useBusyAction();
  // One key for this visit, made when it starts and kept for every retry of the post.
  const opId = useRef(newOpId());
  const [outcome, setOutcome] = useState<VisitOutcome>("order");
  const [lines, setLines] = useState<OrderLine[]>([]);
  const [picked, setPicked] = useState<Item | null>(null);
  const [cash, setCash] = useState<bigint | null>(null);
  const [note, setNote] = useState("");
  const map = stop.geo ? mapLink(stop.geo.lat, stop.geo.lng) : null;

  const addLine = () => {
    if (!picked) return;
    const id = String(picked.id);
    if (!lines.some((l) => l.itemId === id)) {
      setLines([...lines, { itemId: id, name: picked.name, salePrice: String(picked.salePrice ?? "0"), qtyText: "1" }]);
    }
    setPicked(null);
  };

  const record = (event: FormEvent) => {
    event.preventDefault();
    void run("record", async () => {
      const visit = buildVisit({
        stop,
        outcome,
        lines,
        cash,
        note,
        position,
        cashBoxId: firstActive(boxes)?.id ?? null,
      });
      const engine = await getSyncEngine();
      if (engine) {
        await engine.enqueue("field-visit", visit);
        // The queue retries by itself; recording never waits for the network.
        engine.sync().catch(() => undefined);
      } else {
        await sendVisit(opId.current, visit);
      }
      onDone(outcome);
    });
  };

  return (
    <Card
      title={stop.name}
      actions={
        <>
          {stop.mobile && (
            <a className="text-sm text-[var(--kelvaro-primary-text)] underline" href={`tel:${stop.mobile}`}>
              تماس
            </a>
          )}
          {map && (
            <a className="text-sm text-[var(--kelvaro-primary-text)] underline" href={map} target="_blank" rel="noopener noreferrer">
              مسیریابی
            </a>
          )}
        </>
      }
    >
      <Form onSubmit={record} className="flex flex-col gap-4">
        <div className="grid grid-cols-2 gap-2" role="group" aria-label="نتیجه ویزیت">
          {VISIT_OUTCOMES.map((code) => (
            <Button
              key={code}
              type="button"
              variant={outcome === code ? "primary" : "outline"}
              aria-pressed={outcome === code}
              onClick={() => setOutcome(code)}
            >
              {VISIT_OUTCOME_LABEL[code]}
            </Button>
          ))}
        </div>

        {outcome === "order" && (
          <div className="flex flex-col gap-3">
            <div className="flex items-end gap-2">
              <div className="min-w-0 flex-1">
                <ItemPicker label="کالای سفارش" value={picked} onChange={setPicked} />
              </div>
              <Button type="button" variant="outline" disabled={!picked} onClick={addLine}>
                افزودن کالا
              </Button>
            </div>
            {lines.map((line, index) => (
              <div key={line.itemId} className="flex items-center gap-2" data-testid="order-line">
                <div className="min-w-0 flex-1">
                  <div>{line.name}</div>
                  <Money value={line.salePrice} className="text-sm text-gray-600 dark:text-gray-400" />
                </div>
                <div className="w-28">
                  <NumberInput
                    aria-label={`تعداد ${line.name}`}
                    rule="quantity"
                    text={line.qtyText}
                    onTextChange={(text) => setLines(lines.map((l, i) => (i === index ? { ...l, qtyText: text } : l)))}
                  />
                </div>
                <Button type="button" variant="ghost" onClick={() => setLines(lines.filter((_, i) => i !== index))}>
                  حذف
                </Button>
              </div>
            ))}
            <p className="text-sm" data-testid="order-total">
              جمع تقریبی سفارش: <Money value={orderTotal(lines)} />
            </p>
          </div>
        )}

        {outcome !== "closed" && (
          <Field label="وصول نقدی">
            <MoneyInput aria-label="وصول نقدی" value={cash} onValueChange={setCash} />
            <TreasuryFailure accounts={treasury} />
          </Field>
        )}

        <Field label="یادداشت">
          <Textarea aria-label="یادداشت ویزیت" rows={2} value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>

        {!position && (
          <p className="text-sm text-amber-700 dark:text-amber-400">
            موقعیت گوشی در دسترس نیست؛ ویزیت بدون موقعیت ثبت می‌شود.
          </p>
        )}

        <div className="flex gap-2">
          <Button type="submit" disabled={!canRecord(outcome, lines)} loading={busy === "record"}>
            ثبت ویزیت
          </Button>
          <Button type="button" variant="outline" onClick={onBack}>
            بازگشت
          </Button>
        </div>
      </Form>
    </Card>
  );
}

/** The visitor's day on a phone: today's customers, nearest first, and a visit at each, offline too. */
export function VisitPage() {
  const qc = useQueryClient();
  const toast = useToast();
  const position = usePosition();
  usePositionReports(position);
  const [open, setOpen] = useState<VisitStop | null>(null);
  const [done, setDone] = useState<Record<string, VisitOutcome>>({});

  const today = useQuery({ ...fieldTodayQuery(position), placeholderData: (previous) => previous });
  const day = today.data;

  const description = day
    ? `${day.weekday} — ${day.routes.length > 0 ? day.routes.join("، ") : "مسیری برای امروز تعریف نشده"}`
    : undefined;

  const finished = (stop: VisitStop, outcome: VisitOutcome) => {
    setDone((prev) => ({ ...prev, [stop.personId]: outcome }));
    setOpen(null);
    toast("ویزیت ثبت شد", "success");
    void visitRecorded(qc);
  };

  return (
    <div className="mx-auto max-w-2xl">
      <PageHeader
        title="ویزیت امروز"
        description={description}
        actions={
          <>
            {position ? <Badge tone="green">موقعیت فعال</Badge> : <Badge tone="amber">موقعیت در دسترس نیست</Badge>}
            <QueueBadge />
          </>
        }
      />
      {open ? (
        <VisitForm
          key={`${open.routeId}/${open.personId}`}
          stop={open}
          position={position}
          onDone={(outcome) => finished(open, outcome)}
          onBack={() => setOpen(null)}
        />
      ) : !day ? (
        <RecordView query={today}>{() => null}</RecordView>
      ) : (
        <div className="flex flex-col gap-3">
          {/* A list kept from before stays usable offline; its failed refresh is said above it. */}
          <QueryError query={today} />
          {day.stops.length === 0 ? (
            <Card>
              <EmptyState
                title="امروز مشتری برای ویزیت ندارید"
                description="مسیرها و روزهای ویزیت را مدیر فروش تعیین می‌کند."
              />
            </Card>
          ) : (
            day.stops.map((stop) => (
              <StopButton
                key={`${stop.routeId}/${stop.personId}`}
                stop={stop}
                outcome={done[stop.personId] ?? (stop.visited || null)}
                onOpen={() => setOpen(stop)}
              />
            ))
          )}
        </div>
      )}
    </div>
  );
}

"use client";

import { useState } from "react";
import { Settings } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  DateInput,
  Field,
  isoDaysFromToday,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  TableHead,
  Td,
  todayIso,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { VISIT_KINDS, VISIT_SLOTS, VISIT_STATUS, type HomeVisit, muted } from "./model";
import { homeTasksQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KHANEGI_LINE);

// The dialogs come once the page is idle, or when first opened.
const InvoiceDialog = lazyDialog(() => import("./InvoiceDialog").then((m) => m.InvoiceDialog));
const ServiceDialog = lazyDialog(() => import("./ScheduleDialogs").then((m) => m.ServiceDialog));
const SettingsForm = lazyDialog(() => import("./VisitSettings").then((m) => m.SettingsForm));
const OutcomeDialog = lazyDialog(() => import("./ScheduleDialogs").then((m) => m.OutcomeDialog));
const MoveDialog = lazyDialog(() => import("./ScheduleDialogs").then((m) => m.MoveDialog));

export function SchedulePage() {
  return (
    <LineGate line={loadLine}>
      <Schedule />
    </LineGate>
  );
}

function Schedule() {
  const { can } = useSession();
  const [from, setFrom] = useState<string | null>(() => todayIso());
  const [to, setTo] = useState<string | null>(() => isoDaysFromToday(6));
  const [kind, setKind] = useState<string>("");
  const [status, setStatus] = useState<string>("scheduled");
  const [dialog, setDialog] = useState<"invoice" | "service" | "settings" | null>(null);
  const [closing, setClosing] = useState<HomeVisit | null>(null);
  const [moving, setMoving] = useState<HomeVisit | null>(null);
  const list = useQuery(homeTasksQuery({ from, to, kind, status }));
  const booking = can("sales.invoice.create");
  usePreloadWhenIdle(InvoiceDialog, ServiceDialog, SettingsForm, OutcomeDialog, MoveDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="ارسال، نصب و سرویس"
        description="نوبت ارسال و نصب از فاکتور فروش، سرویس در منزل، ثبت نتیجه و فاکتور اجرت"
        actions={
          <>
            {booking && <PageAction onClick={() => setDialog("invoice")}>نوبت از فاکتور</PageAction>}
            {booking && (
              <Button variant="secondary" onClick={() => setDialog("service")}>
                سرویس در منزل
              </Button>
            )}
            {can("settings.manage") && (
              <Button variant="ghost" aria-label="تنظیمات نوبت‌دهی" onClick={() => setDialog("settings")}>
                <Settings className="size-4" aria-hidden />
              </Button>
            )}
          </>
        }
      />
      <Card>
        <VisitFilters from={from} onFrom={setFrom} to={to} onTo={setTo} kind={kind} onKind={setKind} status={status} onStatus={setStatus} />
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "نوبتی در این بازه نیست",
            description: "از «نوبت از فاکتور» برای ارسال و نصب کالاهای فروخته‌شده یا «سرویس در منزل» نوبت بگیرید.",
            action: booking ? { label: "نوبت از فاکتور", onClick: () => setDialog("invoice") } : undefined,
          }}
        >
          {(rows) => (
            <VisitTable rows={rows} booking={booking} onClose={setClosing} onMove={setMoving} />
          )}
        </ListView>
      </Card>
      {dialog === "invoice" && <InvoiceDialog onClose={() => setDialog(null)} />}
      {dialog === "service" && <ServiceDialog onClose={() => setDialog(null)} />}
      <SettingsForm open={dialog === "settings"} onClose={() => setDialog(null)} />
      {closing && <OutcomeDialog visit={closing} onClose={() => setClosing(null)} />}
      {moving && <MoveDialog visit={moving} onClose={() => setMoving(null)} />}
    </div>
  );
}

/** The days, the kind of work and the status the schedule shows. */
function VisitFilters(props: {
  from: string | null;
  onFrom: (day: string | null) => void;
  to: string | null;
  onTo: (day: string | null) => void;
  kind: string;
  onKind: (kind: string) => void;
  status: string;
  onStatus: (status: string) => void;
}) {
  return (
    <div className="mb-3 flex flex-wrap items-end gap-3">
      <Field label="از">
        <DateInput value={props.from} onValueChange={props.onFrom} />
      </Field>
      <Field label="تا">
        <DateInput value={props.to} onValueChange={props.onTo} />
      </Field>
      <Field label="نوع کار">
        <Select value={props.kind} onChange={(e) => props.onKind(e.target.value)}>
          <option value="">همه کارها</option>
          {Object.entries(VISIT_KINDS).map(([k, label]) => (
            <option key={k} value={k}>
              {label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="وضعیت">
        <Select value={props.status} onChange={(e) => props.onStatus(e.target.value)}>
          <option value="all">همه وضعیت‌ها</option>
          {Object.entries(VISIT_STATUS).map(([s, { label }]) => (
            <option key={s} value={s}>
              {label}
            </option>
          ))}
        </Select>
      </Field>
    </div>
  );
}

/** The visits of the days: when, what, for whom and on what, by whom, the fee and the outcome; an open one is closed or moved. */
function VisitTable({
  rows,
  booking,
  onClose,
  onMove,
}: {
  rows: readonly HomeVisit[];
  booking: boolean;
  onClose: (v: HomeVisit) => void;
  onMove: (v: HomeVisit) => void;
}) {
  return (
    <Table>
      <TableHead columns={["روز", "کار", "مشتری", "کالا", "تکنسین", "اجرت", "وضعیت", null]} />
      <tbody>
        {rows.map((v) => (
          <tr key={v.id}>
            <Td>
              <div>{formatIsoJalali(v.scheduledOn, "EEEE yyyy/MM/dd")}</div>
              <div className={muted}>{VISIT_SLOTS[v.slot] ?? v.slot}</div>
            </Td>
            <Td>
              <div>{VISIT_KINDS[v.kind] ?? v.kind}</div>
              <div className={muted}>
                {`نوبت ${toPersianDigits(v.number)}`}
                {v.invoiceNumber !== null && `، فاکتور ${toPersianDigits(v.invoiceNumber)}`}
              </div>
            </Td>
            <Td>
              <div>{v.person?.displayName ?? "—"}</div>
              <div className={muted}>
                {v.address}
                {v.phone && `، ${v.phone}`}
              </div>
            </Td>
            <Td>
              <div>{v.item?.name ?? "—"}</div>
              {v.serialNo && (
                <div className={muted}>
                  <Code>{v.serialNo}</Code>
                </div>
              )}
            </Td>
            <Td>{v.technician || "—"}</Td>
            <Td>
              {v.underWarranty ? <Badge tone="green">گارانتی</Badge> : v.fee !== "0" ? <Money value={v.fee} /> : "—"}
              {v.feeInvoiceNumber !== null && <div className={muted}>{`فاکتور ${toPersianDigits(v.feeInvoiceNumber)}`}</div>}
            </Td>
            <Td>
              <StatusBadge map={VISIT_STATUS} value={v.status} />
              {v.result && <div className={muted}>{v.result}</div>}
            </Td>
            <Td>
              {booking && (
                <div className="flex gap-2">
                  {v.status === "scheduled" && (
                    <Button size="sm" variant="secondary" onClick={() => onClose(v)}>
                      ثبت نتیجه
                    </Button>
                  )}
                  {(v.status === "scheduled" || v.status === "failed") && (
                    <Button size="sm" variant="ghost" onClick={() => onMove(v)}>
                      تغییر زمان
                    </Button>
                  )}
                </div>
              )}
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

"use client";

import { useState } from "react";
import { Plus, Settings } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  QueryError,
  StatusBadge,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { jalaliText } from "@/frame/inputs";
import { LineGate } from "@/archetypes/shared/lineKit";
import { HALL_EVENT_STATUS, type HallEvent } from "./model";
import { eventsQuery, hallSettingsQuery, setHallEventStatus } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.TALAR_LINE);

// The dialogs come once the page is idle, or when first opened.
const BookingDialog = lazyDialog(() => import("./EventDialogs").then((m) => m.BookingDialog));
const HallSettingsDialog = lazyDialog(() => import("./EventDialogs").then((m) => m.HallSettingsDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function EventsPage() {
  return (
    <LineGate line={loadLine}>
      <Events />
    </LineGate>
  );
}

function Events() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [booking, setBooking] = useState(false);
  const [editing, setEditing] = useState(false);
  usePreloadWhenIdle(BookingDialog, HallSettingsDialog);
  const settings = useQuery(hallSettingsQuery());
  const list = useQuery(eventsQuery());
  const sells = can("sales.invoice.create");

  const setStatus = (e: HallEvent, to: "done" | "cancelled") =>
    run(`${to}-${e.id}`, async () => {
      try {
        await setHallEventStatus(qc, e.id, to);
        toast(`مراسم ${toPersianDigits(e.number)}: ${HALL_EVENT_STATUS[to].label}`, "success");
      } catch (err) {
        toast(errorText(err), "error");
      }
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="رزرو و مراسم"
        description={
          settings.data && settings.data.packages.length > 0 ? (
            <span className="flex flex-wrap gap-x-4">
              {settings.data.packages.map((p) => (
                <span key={p.name}>
                  {p.name}: <Money value={p.perHead} /> هر نفر
                </span>
              ))}
            </span>
          ) : undefined
        }
        actions={
          settings.data && (
            <>
              {can("settings.manage") && (
                <Button variant="secondary" onClick={() => setEditing(true)}>
                  <Settings className="size-4" aria-hidden />
                  تنظیمات
                </Button>
              )}
              {sells && (
                <Button onClick={() => setBooking(true)}>
                  <Plus className="size-4" aria-hidden />
                  رزرو جدید
                </Button>
              )}
            </>
          )
        }
      />
      {/* The booking and the settings wait on the hall's settings: a failed read is said, not left as a missing action. */}
      <QueryError query={settings} />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "مراسمی رزرو نشده", action: settings.data && sells ? { label: "رزرو جدید", onClick: () => setBooking(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["تاریخ", "سالن", "مراسم", "مهمان", "مبلغ / دریافتی", "وضعیت", ""]} />
              <tbody>
                {rows.map((e) => (
                  <tr key={e.id}>
                    <Td>
                      <div>{jalaliText(e.date)}</div>
                      <div className={muted}>{e.shiftLabel}</div>
                    </Td>
                    <Td>{e.hall}</Td>
                    <Td>
                      <div>{e.title || "—"}</div>
                      <div className={muted}>{joinParts([e.customer, e.packageName])}</div>
                    </Td>
                    <Td>
                      <div>{toPersianDigits(e.guests)}</div>
                      {e.billed > e.guests && <div className={muted}>{`محاسبه ${toPersianDigits(e.billed)}`}</div>}
                    </Td>
                    <Td>
                      <Money value={e.total} />
                      {e.invoice && (
                        <div className={muted}>
                          دریافتی <Money value={e.invoice.paid} />
                        </div>
                      )}
                    </Td>
                    <Td>
                      <StatusBadge map={HALL_EVENT_STATUS} value={e.status} />
                    </Td>
                    <Td>
                      {sells && e.status === "booked" && (
                        <div className="flex gap-2">
                          {(["done", "cancelled"] as const).map((to) => (
                            <Button
                              key={to}
                              size="sm"
                              variant={to === "done" ? "secondary" : "ghost"}
                              loading={busy === `${to}-${e.id}`}
                              disabled={busy !== null}
                              onClick={() => void setStatus(e, to)}
                            >
                              {HALL_EVENT_STATUS[to].label}
                            </Button>
                          ))}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {booking && settings.data && <BookingDialog settings={settings.data} onClose={() => setBooking(false)} />}
      <HallSettingsDialog open={editing} onClose={() => setEditing(false)} />
    </div>
  );
}

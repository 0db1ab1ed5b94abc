"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Money,
  PageHeader,
  RecordView,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { carwashQueueQuery, moveWashTicket, type WashQueue, type WashStatus, type WashTicket, handOverWashSettlement } from "./queries";
import { joinParts, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { LazySettleAndPost } from "@/shared/settlement";

export type { WashQueue, WashStatus, WashTicket };

export const CARWASH_REFRESH_MS = 20_000;

/** The board's columns, in order. */
export const BOARD_COLUMNS: Array<{ status: WashStatus; title: string }> = [
  { status: "waiting", title: "در صف" },
  { status: "washing", title: "در حال شست‌وشو" },
  { status: "ready", title: "آماده تحویل" },
];


// The dialogs come once the page is idle, or when first opened.
const NewTicketDialog = lazyDialog(() => import("./QueueDialogs").then((m) => m.NewTicketDialog));
const HandOverSettle = LazySettleAndPost;

/** The wash queue: cars in order of arrival, started in a free bay, marked ready and handed over against payment. */
export function QueuePage() {
  usePreloadWhenIdle(NewTicketDialog, HandOverSettle);
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const queue = useQuery({ ...carwashQueueQuery(), refetchInterval: CARWASH_REFRESH_MS });
  const [adding, setAdding] = useState(false);
  const [handing, setHanding] = useState<WashTicket | null>(null);
  const acts = can("sales.invoice.create");

  const move = (ticket: WashTicket, to: WashStatus, bay?: string) =>
    run("status", async () => {
      await moveWashTicket(qc, ticket.id, bay ? { to, bay } : { to });
      toast("وضعیت به‌روز شد", "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="صف کارواش"
        description="خودروها به ترتیب ورود، جایگاه‌ها و تحویل"
        actions={acts ? <PageAction onClick={() => setAdding(true)}>+ ورود خودرو</PageAction> : null}
      />
      <RecordView query={queue}>
        {(data) => (
          <div className="grid gap-4 md:grid-cols-3">
            {BOARD_COLUMNS.map((col) => {
              const tickets = data.tickets.filter((t) => t.status === col.status);
              return (
                <Card key={col.status} title={`${col.title} (${toPersianDigits(tickets.length)})`}>
                  {tickets.length === 0 ? (
                    <p className="text-sm text-gray-500 dark:text-gray-400">خالی</p>
                  ) : (
                    <ul className="space-y-3">
                      {tickets.map((t) => (
                        <li key={String(t.id)} className="space-y-1 rounded-lg border border-gray-200 p-2 text-sm dark:border-gray-700">
                          <div className="flex items-center gap-2">
                            <b>{t.plate}</b> <Badge tone="blue">{toPersianDigits(t.number)}</Badge>
                          </div>
                          <div>{joinParts([t.car, joinParts(t.services)].filter(Boolean))}</div>
                          <Money value={t.total} />
                          {t.status === "waiting" && t.waitMinutes != null && <div>≈ {toPersianDigits(t.waitMinutes)} دقیقه</div>}
                          {t.bay && <div className="text-gray-500 dark:text-gray-400">{t.bay}</div>}
                          {acts && (
                            <div className="flex flex-wrap gap-1">
                              {t.status === "waiting" &&
                                data.freeBays.map((bay) => (
                                  <Button key={bay} size="sm" loading={busy === "status"} disabled={busy !== null} onClick={() => void move(t, "washing", bay)}>
                                    شروع در {bay}
                                  </Button>
                                ))}
                              {t.status === "waiting" && (
                                <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => void move(t, "cancelled")}>
                                  لغو
                                </Button>
                              )}
                              {t.status === "washing" && (
                                <Button size="sm" loading={busy === "status"} disabled={busy !== null} onClick={() => void move(t, "ready")}>
                                  آماده
                                </Button>
                              )}
                              {t.status === "ready" && (
                                <Button size="sm" onClick={() => setHanding(t)}>
                                  تحویل و تسویه
                                </Button>
                              )}
                            </div>
                          )}
                        </li>
                      ))}
                    </ul>
                  )}
                </Card>
              );
            })}
          </div>
        )}
      </RecordView>
      <NewTicketDialog open={adding} onClose={() => setAdding(false)} board={queue} />
      {handing && (
        <HandOverSettle
          key={String(handing.id)}
          open
          onClose={() => setHanding(null)}
          total={serviceRialOrZero(handing.total)}
          allowCredit
          title={`تحویل ${handing.plate}`}
          write={handOverWashSettlement(handing.id)}
          success="وضعیت به‌روز شد"
        />
      )}
    </div>
  );
}

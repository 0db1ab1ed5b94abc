"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Badge, Button, Input, ListView, PageHeader, cn, useBusyAction, type BadgeTone } from "@/frame/ui";
import { tableServiceEngine } from "@/framework/engines";
import type { KitchenStatus } from "@/framework/engines/tableService";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { kitchenTickets, type KitchenLine } from "./kitchen";
import { advanceKitchenLine, kitchenQuery } from "./queries";

const { KITCHEN_LABEL, ORDER_TYPE_LABEL } = tableServiceEngine;

const STATUS_TONE: Partial<Record<KitchenStatus, BadgeTone>> = { ready: "green", preparing: "amber" };

/** The kitchen display: one ticket per order, refreshed every 10 seconds; cooks move lines on. */
export function KitchenPage() {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [station, setStation] = useState("");
  const key = station.trim();
  const query = useQuery(kitchenQuery(key));

  const move = (line: KitchenLine, to: KitchenStatus) =>
    run(`${line.id}-${to}`, async () => {
      await advanceKitchenLine(qc, line.id, to);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="نمایشگر آشپزخانه"
        description="به‌روزرسانی خودکار هر ۱۰ ثانیه"
        actions={<Input aria-label="ایستگاه" placeholder="همه ایستگاه‌ها" value={station} onChange={(e) => setStation(e.target.value)} />}
      />
      <ListView query={query} items={query.data} empty={{ title: "سفارشی در صف نیست" }}>
        {(lines) => (
          <div className="grid gap-3 md:grid-cols-3 xl:grid-cols-4">
            {kitchenTickets(lines).map((t) => (
              <section
                key={t.orderNumber}
                aria-label={`سفارش ${t.orderNumber}`}
                data-late={t.late || undefined}
                className={cn("rounded-xl border-2 p-3", t.late ? "border-red-500" : "border-gray-200")}
              >
                <header className="mb-2 flex justify-between">
                  <strong>
                    #{toPersianDigits(t.orderNumber)} — {t.lines[0].table ?? ORDER_TYPE_LABEL[t.lines[0].type] ?? t.lines[0].type}
                  </strong>
                  <span className={cn(t.late && "font-bold text-red-600")}>{toPersianDigits(t.minutes)} دقیقه</span>
                </header>
                <ul className="space-y-2">
                  {t.lines.map((line) => (
                    <li key={String(line.id)}>
                      <div className="text-lg">
                        {toPersianDecimal(line.qty)}× {line.name}
                      </div>
                      {line.note && <div className="text-amber-700 dark:text-amber-400">{line.note}</div>}
                      <div className="mt-1 flex flex-wrap items-center gap-1">
                        <Badge tone={STATUS_TONE[line.status] ?? "neutral"}>{KITCHEN_LABEL[line.status] ?? line.status}</Badge>
                        {(line.next ?? [])
                          .filter((s) => s !== "cancelled")
                          .map((s) => (
                            <Button key={s} size="sm" variant="outline" loading={busy === `${line.id}-${s}`} onClick={() => void move(line, s)}>
                              {KITCHEN_LABEL[s]}
                            </Button>
                          ))}
                      </div>
                    </li>
                  ))}
                </ul>
              </section>
            ))}
          </div>
        )}
      </ListView>
    </div>
  );
}


"use client";

import Link from "next/link";
import { useState, type ReactNode } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Card, Money, PageHeader, RecordView, cn, lazyDialog, usePreloadWhenIdle } from "@/frame/ui";
import { simpleTodayQuery } from "./queries";
import { type SimpleRecordMode as Mode } from "./records";
export type { ExpenseCategory, SimpleToday } from "./model";

// The money dialog comes once the page is idle, or when first opened.
const MoneyDialog = lazyDialog(() => import("./MoneyDialog").then((m) => m.MoneyDialog));

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex justify-between gap-2 py-1 text-sm">
      <span>{label}</span>
      <span><Money value={value} colored /> ریال</span>
    </div>
  );
}

function Tile({ children, href, onClick }: { children: ReactNode; href?: string; onClick?: () => void }) {
  const cls = cn("rounded-xl border p-6 text-center text-lg font-bold hover:bg-gray-50 dark:border-gray-700 dark:hover:bg-gray-800");
  return href ? <Link href={href} className={cls}>{children}</Link> : <button type="button" className={cls} onClick={onClick}>{children}</button>;
}

export function SimplePage() {
  const { can } = useSession();
  const [open, setOpen] = useState<Mode | null>(null);
  usePreloadWhenIdle(MoneyDialog);
  const today = useQuery({ ...simpleTodayQuery(), refetchInterval: 60_000 });
  const money = can("treasury.receive");

  return (
    <div className="space-y-4">
      <PageHeader title="امروز چه کردید؟" description="فقط بگویید چه شد؛ حساب و کتابش با ما" />
      <div className="grid grid-cols-2 gap-3 md:grid-cols-5">
        {can("sales.invoice.create") && <Tile href="/pos">فروختم</Tile>}
        {can("purchase.invoice.create") && <Tile href="/invoice?type=purchase">خریدم</Tile>}
        {money && <Tile onClick={() => setOpen("receipt")}>پول گرفتم</Tile>}
        {money && <Tile onClick={() => setOpen("payment")}>پول دادم</Tile>}
        {money && <Tile onClick={() => setOpen("expense")}>هزینه کردم</Tile>}
      </div>
      <RecordView query={today}>{(d) => (
        <div className="grid gap-4 md:grid-cols-3">
          <Card title="امروز">
            <Figure label="فروش امروز" value={d.sold?.amount} />
            <Figure label="خرید امروز" value={d.bought?.amount} />
            <Figure label="پولی که گرفتید" value={d.received} />
            <Figure label="پولی که دادید" value={d.paid} />
            <Figure label="هزینه‌ها" value={d.spent} />
          </Card>
          <Card title="الان کجا هستیم؟">
            <Figure label="پول نقد و بانک" value={d.cash} />
            <Figure label="مشتری‌ها به شما بدهکارند" value={d.theyOweUs} />
            <Figure label="شما به فروشنده‌ها بدهکارید" value={d.weOwe} />
          </Card>
          <Card title="کارهای امروز">
            {(d.feed ?? []).length === 0 ? <p className="text-sm text-gray-600 dark:text-gray-400">هنوز چیزی ثبت نشده</p> : (
              <ul className="space-y-1 text-sm">
                {(d.feed ?? []).map((f) => (
                  <li key={f.id} className="flex justify-between gap-2"><span>{f.text}</span><span>{formatJalali(f.at, "HH:mm")}</span></li>
                ))}
              </ul>
            )}
          </Card>
        </div>
      )}</RecordView>
      {open && <MoneyDialog mode={open} onClose={() => setOpen(null)} />}
    </div>
  );
}

"use client";

import Link from "next/link";
import type { ReactNode } from "react";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { Card, Code, Money, cn } from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { BarChart, SalesChartWidget, hourlyPoints } from "./BarChart";

export interface DashboardWidget {
  widget: string;
  size?: string;
  data: unknown;
}

/** A service-given link is followed only when it is a path inside this program. */
export function inAppPath(href: unknown): string | null {
  return typeof href === "string" && href.startsWith("/") && !href.startsWith("//") && !href.includes("\\") ? href : null;
}

type Rec = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

function StatCard({ title, value, hint, href, hintTone }: { title: string; value: ReactNode; hint?: ReactNode; href?: string | null; hintTone?: "red" }) {
  return (
    <Card title={title} actions={href ? <Link href={href} className="text-sm text-[var(--kelvaro-primary-text)] underline">مشاهده</Link> : undefined}>
      <div className="text-2xl font-bold">{value}</div>
      {hint !== undefined && <div className={cn("mt-1 text-sm text-gray-600 dark:text-gray-400", hintTone === "red" && "text-red-700 dark:text-red-400")}>{hint}</div>}
    </Card>
  );
}

interface Row {
  key: string;
  label: ReactNode;
  value: ReactNode;
  tone?: "red" | "amber" | "green";
}

const ROW_TONES = { red: "text-red-700 dark:text-red-400", amber: "text-amber-700 dark:text-amber-400", green: "text-green-700 dark:text-green-400" };

function ListCard({ title, link, rows, empty }: { title: string; link?: { href: string; label: string } | null; rows: Row[]; empty: ReactNode }) {
  return (
    <Card title={title} actions={link ? <Link href={link.href} className="text-sm text-[var(--kelvaro-primary-text)] underline">{link.label}</Link> : undefined}>
      {rows.length === 0 ? (
        <p className="text-sm text-gray-600 dark:text-gray-400">{empty}</p>
      ) : (
        <ul className="divide-y divide-gray-100 text-sm dark:divide-gray-800">
          {rows.map((r) => (
            <li key={r.key} className={cn("flex justify-between gap-2 py-1", r.tone && ROW_TONES[r.tone])}>
              <span>{r.label}</span>
              <span>{r.value}</span>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

const n = (v: unknown) => toPersianDigits(v ?? 0);
const asList = (v: unknown): Rec[] => (Array.isArray(v) ? (v as Rec[]) : []);

export function WidgetCard({ widget }: { widget: DashboardWidget }) {
  const d = (widget.data ?? {}) as Rec;
  switch (widget.widget) {
    case "sales-today":
      return (
        <StatCard title="فروش امروز" value={<Money value={d.amount} />} href="/sales/invoices"
          hint={<>{n(d.count)} فاکتور، دیروز <Money value={d.yesterday} /></>} />
      );
    case "profit-today":
      return <StatCard title="سود ناخالص امروز" value={<Money value={d.profit} colored />} />;
    case "cash-balance": {
      const sum = /^-?\d+$/.test(String(d.cash)) && /^-?\d+$/.test(String(d.bank)) ? BigInt(d.cash) + BigInt(d.bank) : null;
      return (
        <StatCard title="موجودی نقد و بانک" value={<Money value={sum} />} href="/treasury/accounts"
          hint={<>صندوق <Money value={d.cash} />، بانک <Money value={d.bank} /></>} />
      );
    }
    case "cheques-due": {
      const inn = (d.in ?? {}) as Rec, out = (d.out ?? {}) as Rec;
      const overdue = Number(inn.overdue ?? 0) + Number(out.overdue ?? 0);
      return (
        <StatCard title="چک‌های ۷ روز آینده" href="/treasury/cheques"
          value={<span className="text-base">دریافتی <Money value={inn.amount} />، پرداختی <Money value={out.amount} /></span>}
          hintTone={overdue > 0 ? "red" : undefined}
          hint={overdue > 0 ? <>⚠ {n(overdue)} چک سررسید گذشته</> : <>{n(Number(inn.count ?? 0) + Number(out.count ?? 0))} چک</>} />
      );
    }
    case "mechanic-debts":
      return <StatCard title="بدهی مکانیک‌ها" value={<Money value={d.amount} />} hint={<>{n(d.count)} نفر</>} href="/persons" />;
    case "avg-basket": {
      const today = (d.today ?? {}) as Rec, week = (d.week ?? {}) as Rec;
      return (
        <StatCard title="سبد خرید میانگین امروز" value={<Money value={today.amount} />} href="/reports"
          hint={<>{n(today.lines)} قلم در هر فاکتور، ۷ روز قبل <Money value={week.amount} /> ({n(week.lines)} قلم)</>} />
      );
    }
    case "sales-chart":
      return (
        <Card title="فروش ۳۰ روز اخیر">
          <SalesChartWidget points={asList(widget.data) as never} />
        </Card>
      );
    case "sales-hourly":
      return (
        <Card title="فروش ساعتی امروز">
          <BarChart points={hourlyPoints(asList(widget.data) as never)} totalLabel="جمع امروز" ariaLabel="نمودار فروش امروز به تفکیک ساعت" />
        </Card>
      );
    case "expiring":
      return (
        <ListCard title="نزدیک به انقضا (۳۰ روز)" link={{ href: "/inventory/stock", label: "موجودی" }}
          empty="کالایی در ۳۰ روز آینده منقضی نمی‌شود."
          rows={asList(widget.data).map((r, i) => ({
            key: String(i),
            label: r.batchNo ? <>{r.name} (<Code>{r.batchNo}</Code>)</> : r.name,
            value: `${formatQty(r.qty)}، ${r.expiryDate ? formatIsoJalali(r.expiryDate) : "—"}${r.expired ? " منقضی" : ""}`,
            tone: r.expired ? "red" : "amber",
          }))} />
      );
    case "low-stock":
      return (
        <ListCard title="کالاهای زیر نقطه سفارش" link={{ href: "/inventory/items", label: "همه" }}
          empty="همه کالاها موجودی کافی دارند."
          rows={asList(widget.data).map((r, i) => ({
            key: String(r.id ?? i), label: r.name, value: `${formatQty(r.qty)} / ${formatQty(r.reorderPoint)}`, tone: "red",
          }))} />
      );
    case "top-debtors":
      return (
        <ListCard title="بیشترین بدهکاران" link={{ href: "/reports", label: "گزارش سنی" }} empty="بدهکاری وجود ندارد."
          rows={asList(widget.data).map((r, i) => ({ key: String(r.id ?? i), label: r.name, value: <Money value={r.balance} /> }))} />
      );
    default:
      return <GenericCard data={d} />;
  }
}

function GenericCard({ data }: { data: Rec }) {
  if (!data || typeof data.kind !== "string") return null;
  const href = inAppPath(data.href);
  if (data.kind === "stat") {
    const value = data.money === false ? n(data.value) : <Money value={data.value} />;
    return <StatCard title={String(data.title ?? "")} value={value} hint={data.hint ?? undefined} href={href} />;
  }
  return (
    <ListCard title={String(data.title ?? "")} link={href ? { href, label: "همه" } : null} empty={data.empty ?? ""}
      rows={asList(data.rows).map((r, i) => ({
        key: String(i), label: r.label, value: r.money === false ? n(r.value) : <Money value={r.value} />,
        tone: r.tone === "red" || r.tone === "green" ? r.tone : undefined,
      }))} />
  );
}

export const SPAN: Record<string, string> = { lg: "md:col-span-4", md: "md:col-span-2" };

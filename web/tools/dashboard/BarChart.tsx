"use client";

import { useState } from "react";
import { formatIsoJalali, formatMoney, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { Money, Table, Td } from "@/frame/ui";

export interface ChartPoint {
  key: string;
  /** Full text for the table and the tooltip. */
  label: string;
  /** Short text under the axis. */
  tick: string;
  /** Rial amount as decimal text. */
  amount: string;
  count: number;
}

const LEFT = 4;
const WIDTH = 592;
const BASE = 160;
const TOP = 8;
const HEIGHT = 152;
const VIEW_WIDTH = 600;
const VIEW_HEIGHT = 164;

const amountOf = (text: string): bigint => serviceRialOrZero(text);

export interface Bar {
  x: number;
  width: number;
  top: number;
  radius: number;
  path: string;
}

/** Where slot `i` of `n` starts: time runs right to left, as the page reads, so the first point is at the right. */
export function slotStart(i: number, n: number, slot: number): number {
  return LEFT + (n - 1 - i) * slot;
}

/** Bars (null where nothing is drawn), slot width and the total of a series of amounts; the first point at the right. */
export function chartGeometry(amounts: readonly string[]): { slot: number; bars: (Bar | null)[]; total: bigint; ticks: number[] } {
  const values = amounts.map((a) => {
    const v = amountOf(a);
    return v < 0n ? 0n : v;
  });
  const n = values.length;
  const max = Math.max(1, ...values.map(Number));
  const slot = WIDTH / Math.max(1, n);
  const width = Math.max(2, slot - 2);
  const bars = values.map((v, i) => {
    if (v <= 0n) return null;
    const x = slotStart(i, n, slot) + (slot - width) / 2;
    const top = TOP + HEIGHT * (1 - Number(v) / max);
    const r = Math.min(4, width / 2, BASE - top);
    const path =
      `M${x},${BASE} L${x},${top + r} Q${x},${top} ${x + r},${top} ` +
      `L${x + width - r},${top} Q${x + width},${top} ${x + width},${top + r} L${x + width},${BASE} Z`;
    return { x, width, top, radius: r, path };
  });
  const total = values.reduce((s, v) => s + v, 0n);
  const ticks = n === 0 ? [] : [0, Math.floor(n / 2), n - 1];
  return { slot, bars, total, ticks };
}

export interface BarChartProps {
  points: readonly ChartPoint[];
  totalLabel: string;
  ariaLabel: string;
}

export function BarChart({ points, totalLabel, ariaLabel }: BarChartProps) {
  const [table, setTable] = useState(false);
  const [hover, setHover] = useState<number | null>(null);
  const { slot, bars, total, ticks } = chartGeometry(points.map((p) => p.amount));
  const n = points.length;
  const hovered = hover !== null ? points[hover] : undefined;

  return (
    <div className="space-y-2">
      <div className="flex items-center justify-between text-sm">
        <span>
          {totalLabel}: {formatMoney(total)} ریال
        </span>
        <button type="button" className="text-[var(--kelvaro-primary-text)] underline" onClick={() => setTable((t) => !t)}>
          {table ? "نمودار" : "نمای جدولی"}
        </button>
      </div>
      {table ? (
        <div className="max-h-64 overflow-auto">
          <Table>
            <tbody>
              {points.map((p) => (
                <tr key={p.key}>
                  <Td>{p.label}</Td>
                  <Td>
                    <Money value={p.amount} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        </div>
      ) : (
        <div className="relative" onMouseLeave={() => setHover(null)}>
          <svg viewBox={`0 0 ${VIEW_WIDTH} ${VIEW_HEIGHT}`} role="img" aria-label={ariaLabel} className="w-full">
            <line x1={LEFT} x2={LEFT + WIDTH} y1={BASE} y2={BASE} stroke="currentColor" strokeOpacity={0.3} />
            {bars.map((bar, i) =>
              bar ? (
                <path
                  key={points[i].key}
                  data-bar={i}
                  d={bar.path}
                  fill="var(--kelvaro-primary)"
                  opacity={hover !== null && hover !== i ? 0.45 : 1}
                />
              ) : null,
            )}
            {points.map((p, i) => (
              <rect
                key={`h-${p.key}`}
                data-slot={i}
                x={slotStart(i, n, slot)}
                y={TOP}
                width={slot}
                height={HEIGHT}
                fill="transparent"
                onMouseEnter={() => setHover(i)}
              />
            ))}
          </svg>
          {/* Axis texts in the page's own small text, not scaled down with the drawing. */}
          <div className="relative h-5 text-sm text-gray-600 dark:text-gray-400" aria-hidden>
            {ticks.map((i, k) => (
              <span
                key={k}
                data-tick={i}
                className="absolute top-0 -translate-x-1/2 whitespace-nowrap"
                style={{ left: `${((slotStart(i, n, slot) + slot / 2) / VIEW_WIDTH) * 100}%` }}
              >
                {points[i].tick}
              </span>
            ))}
          </div>
          {hovered && hover !== null && (
            <div
              role="tooltip"
              className="pointer-events-none absolute top-0 rounded bg-gray-900 px-2 py-1 text-xs text-white"
              style={{ left: `${Math.min(80, ((n - 1 - hover + 0.5) / n) * 100)}%` }}
            >
              <div>{hovered.label}</div>
              <div>
                <Money value={hovered.amount} /> ریال
              </div>
              <div>{toPersianDigits(hovered.count)} فاکتور</div>
            </div>
          )}
        </div>
      )}
    </div>
  );
}

export interface DailySale {
  date: string;
  amount: string;
  count: number;
}

export function SalesChartWidget({
  points,
  totalLabel = "جمع ۳۰ روز",
  ariaLabel = "نمودار فروش روزانه ۳۰ روز اخیر",
}: {
  points: readonly DailySale[];
  totalLabel?: string;
  ariaLabel?: string;
}) {
  const chart = points.map((p) => ({
    key: p.date,
    label: formatIsoJalali(p.date),
    tick: formatIsoJalali(p.date, "MM/dd"),
    amount: p.amount,
    count: p.count,
  }));
  return <BarChart points={chart} totalLabel={totalLabel} ariaLabel={ariaLabel} />;
}

function hh(hour: number): string {
  return toPersianDigits(String(hour % 24).padStart(2, "0"));
}

/** Hourly points: "ساعت 23 تا 00" wraps to the next day's first hour. */
export function hourlyPoints(rows: readonly { hour: number; amount: string; count: number }[]): ChartPoint[] {
  return rows.map((r) => ({
    key: String(r.hour),
    label: `ساعت ${hh(r.hour)} تا ${hh(r.hour + 1)}`,
    tick: `${hh(r.hour)}:۰۰`,
    amount: r.amount,
    count: r.count,
  }));
}

"use client";

import { formatMoney, numberToWords, type RialAmount } from "@/framework/value";
import { cn } from "@/frame/ui";
import type { SettlementSums } from "./payments";

function SumBox({ label, value, tone }: { label: string; value: RialAmount; tone: "neutral" | "amber" | "red" }) {
  return (
    <div
      className={cn(
        "flex flex-col gap-1 rounded-lg border p-3 text-center",
        tone === "amber" && "border-amber-300 bg-amber-50 text-amber-800 dark:bg-amber-900/30 dark:text-amber-200",
        tone === "red" && "border-red-300 bg-red-50 text-red-700 dark:bg-red-900/30 dark:text-red-200",
        tone === "neutral" && "border-gray-200 dark:border-gray-700",
      )}
    >
      <span className="text-xs">{label}</span>
      <span className="text-lg font-bold" dir="ltr">
        {formatMoney(value)}
      </span>
    </div>
  );
}

/** The amount to settle, what is paid, and the change, credit or rest; the amount in words under them. */
export function SettlementFigures({ total, sums }: { total: RialAmount; sums: SettlementSums }) {
  const third =
    sums.change > 0n
      ? { label: "باقی پول مشتری", value: sums.change, tone: "amber" as const }
      : sums.remaining > 0n
        ? { label: "نسیه", value: sums.remaining, tone: "red" as const }
        : { label: "باقیمانده", value: 0n, tone: "neutral" as const };
  return (
    <>
      <div className="grid grid-cols-3 gap-2">
        <SumBox label="مبلغ قابل پرداخت" value={total} tone="neutral" />
        <SumBox label="پرداختی" value={sums.paid} tone="neutral" />
        <SumBox label={third.label} value={third.value} tone={third.tone} />
      </div>
      <p className="text-sm text-gray-500 dark:text-gray-400">{numberToWords(total) + " ریال"}</p>
    </>
  );
}

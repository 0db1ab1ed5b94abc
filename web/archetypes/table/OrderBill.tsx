"use client";

import { Money, ScopeAction, cn } from "@/frame/ui";
import { toPersianDigits, type RialAmount } from "@/framework/value";
import { orderTotals, type TableOrder } from "./orders";
import type { HallState } from "./useHallState";
import type { HallWrites } from "./useHallWrites";

/** The bill of an order being served: its totals, and settling the whole or the lines ticked. */
export function OrderBill({ hall, writes, order }: { hall: HallState; writes: HallWrites; order: TableOrder }) {
  const totals = orderTotals(order, hall.serviceBp);
  const { open, tickedOpen } = hall;
  const shareShown = tickedOpen.length >= 1 && tickedOpen.length < open.length;
  return (
    <div className="mt-4 space-y-1 border-t border-gray-200 pt-3 dark:border-gray-700" data-testid="order-totals">
      <TotalRow label="جمع" value={totals.subtotal} />
      {totals.service > 0n && <TotalRow label="حق سرویس" value={totals.service} />}
      {totals.delivery > 0n && <TotalRow label="پیک" value={totals.delivery} />}
      <TotalRow label="قابل پرداخت" value={totals.payable} strong />
      <div className="flex flex-wrap gap-2 pt-2">
        <ScopeAction disabled={open.length === 0} loading={writes.busy === "whole"} onClick={() => void writes.settle()}>
          تسویه و صدور فاکتور
        </ScopeAction>
        {shareShown && (
          <ScopeAction notice={false} variant="outline" loading={writes.busy === "share"} onClick={() => void writes.settle(tickedOpen.map((l) => l.id))}>
            {`تسویه سهم انتخابی (${toPersianDigits(tickedOpen.length)} قلم)`}
          </ScopeAction>
        )}
      </div>
    </div>
  );
}

/** One figure of the bill, the amount to pay in bold. */
function TotalRow({ label, value, strong }: { label: string; value: RialAmount; strong?: boolean }) {
  return (
    <div className={cn("flex justify-between", strong && "font-bold")}>
      <span>{label}</span>
      <Money value={value} />
    </div>
  );
}

"use client";

import { toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import type { CheckoutAnswer, TableOrder } from "./orders";
import { payTableSettlement } from "./queries";
import { NOTHING, type HallState } from "./useHallState";

/** The settlement of the bill asked: the whole order or the lines ticked, its invoice on success. */
export function CheckoutDialog({ hall, order }: { hall: HallState; order: TableOrder }) {
  const { settling } = hall;
  return (
    <SettleAndPost
      open={settling !== null}
      onClose={() => hall.setSettling(null)}
      total={settling?.total ?? 0n}
      allowCredit={false}
      title={settling?.lineIds ? `تسویه سهم از سفارش ${toPersianDigits(order.number)}` : `تسویه سفارش ${toPersianDigits(order.number)}`}
      write={payTableSettlement(order.id, settling?.lineIds)}
      success={(answer) => {
        const a = answer as CheckoutAnswer;
        return `فاکتور ${toPersianDigits(String(a.invoice.number))} صادر شد${a.closed ? "" : "؛ بقیه اقلام باز است"}`;
      }}
      onDone={(answer) => {
        hall.setTicked([]);
        if ((answer as CheckoutAnswer).closed) hall.select(NOTHING);
      }}
    />
  );
}

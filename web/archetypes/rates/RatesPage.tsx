"use client";

import { useState } from "react";
import { useSession } from "@/frame/session";
import { PageHeader, lazyDialog, usePreloadWhenIdle, PageAction } from "@/frame/ui";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { useRateBoard } from "./queries";
import { BoardCard } from "./BoardCard";
import { RulesCard } from "./RulesCard";
import { TradeCard } from "./TradeCard";
import { ValuationCard } from "./ValuationCard";

// The dialogs come once the page is idle, or when first opened.
const CommodityDialog = lazyDialog(() => import("./RatesDialogs").then((m) => m.CommodityDialog));

export function RatesPage() {
  const { can } = useSession();
  const board = useRateBoard();
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(CommodityDialog, SettleAndPost);
  const rows = board.data ?? [];
  return (
    <div className="space-y-4">
      <PageHeader
        title="قیمت روز"
        description="نرخ خرید و فروش روز هر کالای پایه، قیمت کالا = مقدار × نرخ + اجرت + سود (مالیات فقط روی اجرت و سود)، خرید از مشتری و ارزیابی موجودی"
        actions={can("pricing.manage") && <PageAction onClick={() => setAdding(true)}>کالای پایه جدید</PageAction>}
      />
      <BoardCard board={board} onAdd={() => setAdding(true)} />
      <div className="grid gap-4 lg:grid-cols-2">
        <TradeCard side="sell" board={rows} />
        <TradeCard side="buy" board={rows} />
      </div>
      <RulesCard board={rows} />
      {can("reports.read") && <ValuationCard />}
      <CommodityDialog open={adding} onClose={() => setAdding(false)} />
    </div>
  );
}

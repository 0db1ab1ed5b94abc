"use client";

import { PageHeader, usePreloadWhenIdle } from "@/frame/ui";
import { ConsignmentsCard, IntakeDialog, SaleDialog } from "./ConsignmentsCard";
import { DealsCard, NewDealDialog } from "./DealsCard";

/** Brokerage: commission deals between two parties, and goods sold on consignment. */
export function BrokeragePage() {
  usePreloadWhenIdle(NewDealDialog, IntakeDialog, SaleDialog);
  return (
    <div>
      <PageHeader
        title="معاملات و امانی"
        description="قرارداد خرید و فروش یا رهن و اجاره با کمیسیون هر طرف (تعرفه اتحادیه)، سهم مشاور، و فروش کالای امانی با کسر حق‌العمل"
      />
      <div className="flex flex-col gap-4">
        <DealsCard />
        <ConsignmentsCard />
      </div>
    </div>
  );
}

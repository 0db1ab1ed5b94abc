"use client";

import { PageHeader } from "@/frame/ui";
import { ConsignmentsCard } from "./ConsignmentsCard";
import { DealsCard } from "./DealsCard";

/** Brokerage: commission deals between two parties, and goods sold on consignment. */
export function BrokeragePage() {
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

"use client";

import { useSession } from "@/frame/session";
import { LineGate, PageHeader, usePreloadWhenIdle } from "@/frame/ui";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ConsignmentCard } from "./ConsignmentCard";
import { IntakeCard } from "./IntakeCard";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KETAB_LINE);

export function BooksPage() {
  return (
    <LineGate line={loadLine}>
      <Books />
    </LineGate>
  );
}

function Books() {
  const { can } = useSession();
  // The settlement comes once the page is idle, or when first opened.
  usePreloadWhenIdle(SettleAndPost);
  return (
    <div className="space-y-4">
      <PageHeader
        title="دریافت از ناشر و امانی"
        description="اسکن شابک، قیمت پشت جلد و تخفیف ناشر؛ تسویه و مرجوعی کتاب‌های امانی"
      />
      {can("purchase.invoice.create") && <IntakeCard />}
      <ConsignmentCard />
    </div>
  );
}

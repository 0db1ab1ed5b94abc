"use client";

import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, RecordView, Money, PageHeader, isoDaysFromToday, todayIso, useBusyAction, useToast, usePreloadWhenIdle } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { duesSummaryQuery, remindDebtors } from "./queries";
import { BillsCard, DonationsCard } from "./BillsCard";
import { RulesCard, ShareDialog } from "./RulesCard";
import { UnitDialog, UnitsCard } from "./UnitsCard";

function Tile({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-3 dark:border-gray-700" role="group" aria-label={label}>
      <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
      <div className="font-bold">{children}</div>
    </div>
  );
}

function SummaryTiles() {
  const summary = useQuery(duesSummaryQuery(isoDaysFromToday(-30), todayIso()));
  return (
    <RecordView query={summary}>
      {(s) => (
        <div className="grid grid-cols-2 gap-2 md:grid-cols-5">
          <Tile label="صادرشده (۳۰ روز)">
            <Money value={s.billed} />
          </Tile>
          <Tile label="وصول‌شده (۳۰ روز)">
            <Money value={s.collected} />
          </Tile>
          <Tile label="مانده بدهی">
            <Money value={s.outstanding} />
          </Tile>
          <Tile label="صورت‌حساب باز">{toPersianDigits(s.openBills)}</Tile>
          <Tile label="کمک‌ها (۳۰ روز)">
            <Money value={s.donations} />
          </Tile>
        </div>
      )}
    </RecordView>
  );
}

/** Building and association dues: units, charge rules, monthly bills, receipts and donations. */
export function DuesPage() {
  usePreloadWhenIdle(UnitDialog, ShareDialog, SettleAndPost);
  const { can } = useSession();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const remind = () =>
    run("remind", async () => {
      const { sent, debtors } = await remindDebtors();
      toast(`یادآور برای ${toPersianDigits(sent)} از ${toPersianDigits(debtors)} بدهکار ارسال شد`, "success");
    });
  return (
    <div className="space-y-4">
      <PageHeader
        title="شارژ و صندوق"
        description="واحدها یا اعضا، قواعد شارژ (ثابت، مساوی، متراژ، نفرات، ضریب)، صدور ماهانه، تقسیم هزینه‌ها، دریافت با تخصیص خودکار، یادآور با لینک پرداخت و کمک‌ها"
        actions={
          <Button variant="secondary" loading={busy === "remind"} onClick={() => void remind()}>
            یادآور بدهکاران
          </Button>
        }
      />
      {can("reports.read") && <SummaryTiles />}
      <UnitsCard />
      <RulesCard />
      <BillsCard />
      <DonationsCard />
    </div>
  );
}

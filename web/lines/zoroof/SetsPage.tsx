"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { breakageRate, causesText, type DishSet } from "./model";
import { BREAKAGE_KEY, DISH_SETS_KEY, WRITE_KEYS, breakageQuery, dishSetsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ZOROOF_LINE);

// The dialogs come once the page is idle, or when first opened.
const BreakUpDialog = lazyDialog(() => import("./SetDialogs").then((m) => m.BreakUpDialog));
const BreakageDialog = lazyDialog(() => import("./SetDialogs").then((m) => m.BreakageDialog));
const DefineDialog = lazyDialog(() => import("./SetDialogs").then((m) => m.DefineDialog));

export type { BreakageRow, DishSet } from "./model";
export { DISH_SETS_KEY } from "./queries";
export { BREAKAGE_KEY } from "./queries";

export function SetsPage() {
  return (
    <LineGate line={loadLine}>
      <Sets />
    </LineGate>
  );
}

function Sets() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [defining, setDefining] = useState(false);
  const [recording, setRecording] = useState(false);
  const [breaking, setBreaking] = useState<DishSet | null>(null);
  usePreloadWhenIdle(BreakUpDialog, BreakageDialog, DefineDialog);
  const sets = useQuery(dishSetsQuery());
  const report = useQuery(breakageQuery());
  const stockRight = can("inventory.docs.create");

  const assemble = (set: DishSet) =>
    run("assemble-" + set.id, async () => {
      await apiRequest(`/zoroof/sets/${set.id}/assemble`, { method: "POST", body: { n: 1 } });
      toast("یک سرویس مونتاژ شد", "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="سرویس‌ها و شکستگی"
        description="مونتاژ سرویس از تکه‌ها، تفکیک برای فروش تکی، ثبت و گزارش شکستگی"
        actions={
          <>
            {stockRight && (
              <Button variant="secondary" onClick={() => setRecording(true)}>
                ثبت شکستگی
              </Button>
            )}
            {can("settings.manage") && <Button onClick={() => setDefining(true)}>تعریف سرویس</Button>}
          </>
        }
      />
      <ListView query={sets} items={sets.data} empty={{ title: "سرویسی تعریف نشده", action: can("settings.manage") ? { label: "تعریف سرویس", onClick: () => setDefining(true) } : undefined }}>
        {(rows) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {rows.map((s) => (
              <Card key={s.id} title={s.name}>
                <div className="space-y-3" data-testid={`set-${s.id}`}>
                  <div className="flex flex-wrap gap-2">
                    <Badge tone="blue">{"کامل: " + toPersianDigits(s.sets)}</Badge>
                    <Badge tone={s.assemblable > 0 ? "green" : "neutral"}>{"قابل مونتاژ: " + toPersianDigits(s.assemblable)}</Badge>
                  </div>
                  <p className="text-sm">
                    {"قیمت سرویس "}
                    <Money value={s.price} />
                    {"، جمع قیمت تکی تکه‌ها "}
                    <Money value={s.piecesValue} />
                  </p>
                  <Table>
                    <thead>
                      <tr>
                        <Th>تکه</Th>
                        <Th>در هر سرویس</Th>
                        <Th>موجودی تکی</Th>
                      </tr>
                    </thead>
                    <tbody>
                      {s.components.map((c) => (
                        <tr key={c.itemId}>
                          <Td>{c.name}</Td>
                          <Td>{toPersianDigits(c.qty)}</Td>
                          <Td className={c.onHand < c.qty ? "text-red-700 dark:text-red-400" : undefined}>{toPersianDigits(c.onHand)}</Td>
                        </tr>
                      ))}
                    </tbody>
                  </Table>
                  {stockRight && (
                    <div className="flex flex-wrap gap-2">
                      <Button
                        size="sm"
                        disabled={s.assemblable <= 0 || busy !== null}
                        loading={busy === "assemble-" + s.id}
                        onClick={() => void assemble(s)}
                      >
                        مونتاژ یک سرویس
                      </Button>
                      <Button size="sm" variant="secondary" disabled={s.sets <= 0} onClick={() => setBreaking(s)}>
                        تفکیک به تکه
                      </Button>
                    </div>
                  )}
                </div>
              </Card>
            ))}
          </div>
        )}
      </ListView>

      <Card title="گزارش شکستگی ۹۰ روز">
        <ListView query={report} items={report.data} empty={{ title: "شکستگی ثبت نشده", description: "ظرف شکسته را با «ثبت شکستگی» در بالای صفحه ثبت کنید." }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کالا</Th>
                  <Th>شکسته</Th>
                  <Th>فروش</Th>
                  <Th>درصد</Th>
                  <Th>علت‌ها</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => {
                  const rate = breakageRate(r.bp);
                  return (
                    <tr key={r.itemId} data-testid={`breakage-${r.itemId}`}>
                      <Td>{r.name}</Td>
                      <Td>{toPersianDigits(r.broken)}</Td>
                      <Td>{toPersianDigits(r.sold)}</Td>
                      <Td>
                        <Badge tone={rate.tone}>{rate.text}</Badge>
                      </Td>
                      <Td>{causesText(r.byCause)}</Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      {defining && <DefineDialog onClose={() => setDefining(false)} />}
      {recording && <BreakageDialog onClose={() => setRecording(false)} />}
      {breaking && <BreakUpDialog set={breaking} onClose={() => setBreaking(null)} />}
    </div>
  );
}

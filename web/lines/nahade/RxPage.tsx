"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, PageHeader, Table, Td, Th, lazyDialog, usePreloadWhenIdle, PageAction } from "@/frame/ui";
import { formatJalali, joinParts, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { rxBadge, sellable, type PesticideRx } from "./model";
import { rxQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const NewRxDialog = lazyDialog(() => import("./RxDialogs").then((m) => m.NewRxDialog));
const SaleDialog = lazyDialog(() => import("./RxDialogs").then((m) => m.SaleDialog));

export function RxPage() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [selling, setSelling] = useState<PesticideRx | null>(null);
  usePreloadWhenIdle(NewRxDialog, SaleDialog);
  const list = useQuery(rxQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="نسخه و فروش نهاده"
        description="سم‌های «فقط با نسخه» از این مسیر فروخته می‌شوند؛ تعداد بسته از مصرف در هکتار × سطح محاسبه می‌شود"
        actions={
          can("sales.invoice.create") && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              نسخه جدید
            </PageAction>
          )
        }
      />
      <Card title="نسخه‌ها">
        <ListView query={list} items={list.data} empty={{ title: "نسخه‌ای ثبت نشده", action: can("sales.invoice.create") ? { label: "نسخه جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>تاریخ</Th>
                  <Th>کشاورز</Th>
                  <Th>گیاه‌پزشک</Th>
                  <Th>محصول / آفت</Th>
                  <Th>سطح</Th>
                  <Th>اقلام</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((rx) => {
                  const badge = rxBadge(rx);
                  return (
                    <tr key={rx.id}>
                      <Td>{toPersianDigits(rx.number)}</Td>
                      <Td>{formatJalali(rx.createdAt, "d MMMM")}</Td>
                      <Td>{rx.farmer}</Td>
                      <Td>
                        <div>{rx.engineer}</div>
                        <div className="text-xs text-gray-500 dark:text-gray-400">{toPersianDigits(rx.license)}</div>
                      </Td>
                      <Td>{`${rx.crop} / ${rx.pest}`}</Td>
                      <Td>{`${toPersianDecimal(rx.areaHa)} هکتار`}</Td>
                      <Td>{joinParts(rx.lines.map((l) => `${l.name} × ${toPersianDigits(l.qty)}`))}</Td>
                      <Td>
                        <Badge tone={badge.tone}>{badge.label}</Badge>
                      </Td>
                      <Td>
                        {sellable(rx) && can("sales.invoice.create") && (
                          <Button size="sm" aria-label={`فروش نسخه ${rx.number}`} onClick={() => setSelling(rx)}>
                            فروش
                          </Button>
                        )}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {creating && <NewRxDialog onClose={() => setCreating(false)} />}
      {selling && <SaleDialog key={selling.id} rx={selling} onClose={() => setSelling(null)} />}
    </div>
  );
}

"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { clockIn, promotionApplies, promotionFault, PROMOTION_LABELS } from "@/framework/promotions";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ListView, Money, PageHeader, Table, TableHead, Td, lazyDialog, usePreloadWhenIdle } from "@/frame/ui";
import { discountText, FAULT_TEXT, timeText } from "./form";
import { normalizePromotion, type PromotionRow } from "@/shared/promotions/normalize";
import { PromotionsReport } from "./PromotionsReport";
import { PROMOTIONS_KEY } from "@/shared/promotions/useActivePromotions";
import { promotionsQuery } from "./queries";

// The editor comes once the page is idle, or when first opened.
const PromotionEditor = lazyDialog(() => import("./PromotionEditor").then((m) => m.PromotionEditor));

const DESCRIPTION = "تخفیف‌ها در صفحه فروش و فاکتور خودکار اعمال می‌شوند و جزو سقف تخفیف دستی صندوقدار نیستند";

/** The promotions page: the rules, their editor and what they cost in a period. */
export function PromotionsPage() {
  const { can } = useSession();
  // undefined: closed; null: a new promotion; a row: that promotion.
  const [editing, setEditing] = useState<PromotionRow | null | undefined>(undefined);
  const list = useQuery(promotionsQuery());
  usePreloadWhenIdle(PromotionEditor);
  // Judged once per drawing, as a member so that members-only rules are judged by their time alone.
  const now = clockIn();

  const newButton = <Button onClick={() => setEditing(null)}>جشنواره جدید</Button>;

  return (
    <div className="flex flex-col gap-4">
      <PageHeader title="جشنواره‌ها و تخفیف خودکار" description={DESCRIPTION} actions={newButton} />
      <Card title="جشنواره‌ها">
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "جشنواره‌ای تعریف نشده",
            description: "مثلاً «شیر ۲ بخر ۱ ببر»، «۱۰٪ لبنیات پنجشنبه‌ها» یا «۲۰۰ هزار تومان تخفیف خرید بالای ۳ میلیون».",
            action: newButton,
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["نام", "نوع", "تخفیف", "زمان", "وضعیت"]} />
              <tbody>
                {rows.map((row) => {
                  const text = discountText(row);
                  const rule = normalizePromotion(row);
                  const fault = row.isActive ? promotionFault(rule) : null;
                  return (
                    <tr
                      key={row.id}
                      className="cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800"
                      onClick={() => setEditing(row)}
                    >
                      <Td>
                        <span className="flex items-center gap-2">
                          {row.name}
                          {row.membersOnly && <Badge tone="blue">اعضا</Badge>}
                        </span>
                      </Td>
                      <Td>{PROMOTION_LABELS[row.kind] ?? row.kind}</Td>
                      <Td>{text ?? (row.amount === null || row.amount === undefined ? "—" : <Money value={String(row.amount)} />)}</Td>
                      <Td>{timeText(row)}</Td>
                      <Td>
                        {!row.isActive ? (
                          <Badge>غیرفعال</Badge>
                        ) : fault !== null ? (
                          // Stored so that the engine skips it on every cart: never listed as running.
                          <span className="flex flex-col items-start gap-1">
                            <Badge tone="red">اعمال نمی‌شود</Badge>
                            <span className="text-xs text-gray-600 dark:text-gray-400">{FAULT_TEXT[fault]}</span>
                          </span>
                        ) : promotionApplies(rule, now, true) ? (
                          <Badge tone="green">در حال اجرا</Badge>
                        ) : (
                          <Badge tone="amber">خارج از زمان</Badge>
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
      {can("reports.sales") && <PromotionsReport />}
      {editing !== undefined && <PromotionEditor promotion={editing} onClose={() => setEditing(undefined)} />}
    </div>
  );
}

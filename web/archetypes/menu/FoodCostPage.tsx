"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Badge, Card, DateInput, Field, ListView, Money, PageHeader, Table, TableHead, Td, cn, isoDaysFromToday, todayIso } from "@/frame/ui";
import { toPersianDecimal, type IsoDate } from "@/framework/value";
import {
  MENU_ADVICE,
  MENU_CLASS_LABEL,
  MENU_CLASS_TONE,
  foodCostPercent,
  isPercentOver,
  percentText,
} from "./model";
import { foodCostQuery } from "./queries";

export function FoodCostPage() {
  const [from, setFrom] = useState<IsoDate | null>(() => isoDaysFromToday(-30));
  const [to, setTo] = useState<IsoDate | null>(() => todayIso());
  const report = useQuery({ ...foodCostQuery(from, to), enabled: !!from && !!to });
  const rows = report.data ?? [];
  const title = rows.length > 0 ? `درصد بهای غذا: ${percentText(foodCostPercent(rows))}` : "بازه";

  return (
    <div className="space-y-4">
      <PageHeader
        title="بهای غذا و مهندسی منو"
        description="بهای نظری هر قلم از رسپی (و کمبو) × میانگین بهای مواد؛ طبقه‌بندی بر اساس سهم فروش و سود هر قلم"
      />
      <Card title={<span data-testid="food-cost-title">{title}</span>}>
        <div className="mb-4 grid gap-3 md:grid-cols-2">
          <Field label="از تاریخ">
            <DateInput aria-label="از تاریخ" value={from} onValueChange={setFrom} />
          </Field>
          <Field label="تا تاریخ">
            <DateInput aria-label="تا تاریخ" value={to} onValueChange={setTo} />
          </Field>
        </div>
        <ListView
          query={report}
          items={report.data}
          empty={{ title: "فروشی از اقلام رسپی‌دار نیست", description: "برای غذاها رسپی تعریف کنید تا بهای مواد محاسبه شود." }}
        >
          {(items) => (
            <Table>
              <TableHead columns={["قلم", "تعداد", "سهم", "قیمت", "بها", "بهای غذا", "سود واحد", "طبقه", "پیشنهاد"]} />
              <tbody>
                {items.map((r) => (
                  <tr key={String(r.itemId)}>
                    <Td>{r.name}</Td>
                    <Td>{toPersianDecimal(r.sold)}</Td>
                    <Td>{percentText(r.share)}</Td>
                    <Td>
                      <Money value={r.price} />
                    </Td>
                    <Td>
                      <Money value={r.cost} />
                    </Td>
                    <Td className={cn(isPercentOver(r.foodCostPct) && "text-red-600 dark:text-red-400")} data-testid="food-cost-pct">
                      {r.foodCostPct === null ? "—" : percentText(r.foodCostPct)}
                    </Td>
                    <Td>
                      <Money value={r.margin} colored />
                    </Td>
                    <Td>
                      <Badge tone={MENU_CLASS_TONE[r.cls] ?? "neutral"}>{MENU_CLASS_LABEL[r.cls] ?? r.cls}</Badge>
                    </Td>
                    <Td>{MENU_ADVICE[r.cls] ?? ""}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
    </div>
  );
}

"use client";

import { useDeferredValue, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Badge, type BadgeTone, Card, Input, ListView, Money, PageHeader, Table, TableHead, Td } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { tiresQuery, type DotState, type TyreDot, type TyreRow } from "./queries";

export const DOT_STATES: Record<DotState, { label: string; tone: BadgeTone }> = {
  fresh: { label: "تازه", tone: "green" },
  ok: { label: "قابل قبول", tone: "neutral" },
  old: { label: "کهنه", tone: "red" },
  unknown: { label: "نامشخص", tone: "amber" },
};

export { tiresKey } from "./queries";
export type { DotState, TyreDot, TyreRow } from "./queries";

/** One date code as its badge reads: "<dot> × <qty> — <state>" and the age when known. */
export function dotText(d: TyreDot): string {
  const state = DOT_STATES[d.state]?.label ?? d.state;
  const age = d.months === null || d.months === undefined ? "" : ` (${toPersianDigits(d.months)} ماه)`;
  return `${d.dot} × ${toPersianDigits(d.qty)} — ${state}${age}`;
}

/** Tyres of one size with their price and the stock and age of each production date code. */
export function TiresPage() {
  const [text, setText] = useState("");
  const size = useDeferredValue(text.trim());
  const tyres = useQuery({ ...tiresQuery(size), retry: false });
  return (
    <div className="space-y-4">
      <PageHeader title="سایز و DOT" description="لاستیک‌های هم‌سایز با قیمت، موجودی هر تاریخ تولید و سن آن" />
      <Input
        aria-label="سایز لاستیک"
        kind="code"
        className="max-w-sm"
        placeholder="205/55R16 یا 205 55 16"
        value={text}
        onChange={(e) => setText(e.target.value)}
      />
      <Card>
        <ListView
          query={tyres}
          items={tyres.data}
          empty={
            size === ""
              ? { title: "لاستیکی ثبت نشده", action: { label: "تعریف لاستیک", href: "/inventory/item" } }
              : { title: "لاستیکی با این سایز نیست", description: "سایز را به شکل دیگری بنویسید یا لاستیک این سایز را تعریف کنید.", action: { label: "تعریف لاستیک", href: "/inventory/item" } }
          }
        >
          {(rows) => (
            <Table>
              <TableHead columns={["لاستیک", { title: "سایز", kind: "code" }, "قیمت", "موجودی هر DOT"]} />
              <tbody>
                {rows.map((t) => (
                  <tr key={String(t.id)}>
                    <Td>
                      <div className="font-medium">{t.name}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">{t.brand}</div>
                    </Td>
                    <Td kind="code">{t.size}</Td>
                    <Td>
                      <Money value={t.price} />
                    </Td>
                    <Td>
                      {t.dots.length === 0 ? (
                        <span className="text-gray-500 dark:text-gray-400">ناموجود</span>
                      ) : (
                        <div className="flex flex-wrap gap-1">
                          {t.dots.map((d) => (
                            <Badge key={d.dot} tone={DOT_STATES[d.state]?.tone ?? "neutral"}>
                              {dotText(d)}
                            </Badge>
                          ))}
                        </div>
                      )}
                    </Td>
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

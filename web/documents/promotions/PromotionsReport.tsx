"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { Card, DateInput, Field, ListView, Money, Table, TableHead, Td, todayIso } from "@/frame/ui";
import { promotionsReportQuery } from "./queries";

export type { PromotionReportRow } from "./queries";

/** What the promotions cost in a period: invoices, net sales of the covered items, discount given. */
export function PromotionsReport() {
  const [from, setFrom] = useState<IsoDate | null>(() => todayIso());
  const [to, setTo] = useState<IsoDate | null>(() => todayIso());
  const report = useQuery({ ...promotionsReportQuery(from, to), enabled: Boolean(from && to) });

  return (
    <Card title="اثر جشنواره‌ها">
      <div className="mb-3 grid max-w-md gap-3 sm:grid-cols-2">
        <Field label="از تاریخ">
          <DateInput value={from} onValueChange={setFrom} />
        </Field>
        <Field label="تا تاریخ">
          <DateInput value={to} onValueChange={setTo} />
        </Field>
      </div>
      <ListView query={report} items={report.data} empty={{ title: "در این بازه فروشی با جشنواره نبوده است" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["جشنواره", "فاکتورها", "فروش خالص اقلام مشمول", "مبلغ تخفیف"]} />
            <tbody>
              {rows.map((r) => (
                <tr key={r.id}>
                  <Td>{r.name}</Td>
                  <Td>{toPersianDigits(r.invoices)}</Td>
                  <Td>
                    <Money value={r.sales} />
                  </Td>
                  <Td>
                    <Money value={r.discount} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

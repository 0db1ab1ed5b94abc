"use client";

import { useQuery } from "@tanstack/react-query";
import { Card, ListView, Money, Table, TableHead, Td } from "@/frame/ui";
import { formatMeasure, formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { valuationQuery } from "./queries";

export function ValuationCard() {
  const query = useQuery(valuationQuery());
  if (query.isSuccess && query.data.rows.length === 0) return null;
  return (
    <Card title="ارزیابی موجودی به نرخ روز">
      <ListView query={query} items={query.data?.rows} empty={{ title: "" }}>
        {(rows) => (
          <>
            <Table>
              <TableHead columns={["کالا", "موجودی", "نرخ خرید روز", "بهای دفتری", "ارزش روز", "سود/زیان تحقق‌نیافته"]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={String(r.itemId)}>
                    <Td>{r.name}</Td>
                    <Td>{formatMeasure(r.qty)}</Td>
                    {[r.rate, r.book, r.market].map((v, i) => (
                      <Td key={i}>
                        <Money value={v} />
                      </Td>
                    ))}
                    <Td className={signTone(r.diff)}>
                      <Money value={r.diff} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
            <p className="mt-2 text-sm" data-testid="valuation-sums">
              {joinParts([`جمع ارزش روز ${money(query.data!.market)}`, `بهای دفتری ${money(query.data!.book)}`, `اختلاف ${money(query.data!.diff)}`])}
            </p>
          </>
        )}
      </ListView>
    </Card>
  );
}

const money = (text: string) => (/^-?\d+$/.test(text) ? formatMoney(BigInt(text)) : toPersianDigits(text));
const signTone = (text: string) =>
  text.startsWith("-") ? "text-red-600 dark:text-red-400" : /^[1-9]/.test(text) ? "text-green-700 dark:text-green-400" : undefined;

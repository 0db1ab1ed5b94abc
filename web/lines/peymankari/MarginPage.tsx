"use client";

import { useQuery } from "@tanstack/react-query";
import { Badge, Card, ListView, Money, PageHeader, Table, Td, Th } from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { peymankariMarginQuery } from "./queries";

/** One contract's profit and loss, as the service computes it. */
export interface ContractMargin {
  id: string;
  title: string;
  employer: string;
  number: number | string;
  amount: string;
  progressPct: number;
  revenue: string;
  cost: string;
  profit: string;
  marginPct: number;
  forecastProfit: string | null;
  atRisk: boolean;
  retentionHeld: string;
  insuranceWithheld: string;
  advanceOpen: string;
}

export { PEYMANKARI_MARGIN_KEY } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";

const negative = (amount: string) => /^\s*-\s*\d*[1-9]/.test(amount);
const positive = (amount: string) => /^\s*\d*[1-9]/.test(amount);

export function MarginPage() {
  const list = useQuery(peymankariMarginQuery());
  return (
    <div className="space-y-4">
      <PageHeader
        title="سود و زیان قراردادها"
        description="کارکرد تأییدشده در برابر هزینه پروژه، پیش‌بینی پایان کار و سپرده‌های نزد کارفرما"
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "قراردادی ثبت نشده", action: { label: "قراردادها", href: "/x/contracts" } }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>قرارداد</Th>
                  <Th>مبلغ / پیشرفت</Th>
                  <Th>کارکرد</Th>
                  <Th>هزینه</Th>
                  <Th>سود</Th>
                  <Th>پیش‌بینی پایان کار</Th>
                  <Th>سپرده و بیمه</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`contract-${c.id}`}>
                    <Td>
                      <div>{c.title}</div>
                      <div className={muted}>{joinParts([toPersianDigits(c.number), c.employer])}</div>
                    </Td>
                    <Td>
                      <Money value={c.amount} />
                      <div className={muted}>{`${toPersianDigits(c.progressPct)}٪`}</div>
                    </Td>
                    <Td>
                      <Money value={c.revenue} />
                    </Td>
                    <Td>
                      <Money value={c.cost} />
                    </Td>
                    <Td className={negative(c.profit) ? "text-red-700 dark:text-red-400" : undefined}>
                      <Money value={c.profit} />
                      <div className="text-xs">{`${toPersianDigits(c.marginPct)}٪`}</div>
                    </Td>
                    <Td>
                      {c.forecastProfit === null || c.forecastProfit === undefined ? (
                        "—"
                      ) : (
                        <Money value={c.forecastProfit} />
                      )}
                      {c.atRisk && (
                        <div>
                          <Badge tone="red">در خطر زیان</Badge>
                        </div>
                      )}
                    </Td>
                    <Td className="text-xs">
                      <div>
                        حسن انجام کار <Money value={c.retentionHeld} />
                      </div>
                      <div>
                        بیمه <Money value={c.insuranceWithheld} />
                      </div>
                      {positive(c.advanceOpen) && (
                        <div>
                          پیش‌پرداخت باز <Money value={c.advanceOpen} />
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

"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  ScopeAction,
  Card,
  Code,
  Field,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  TableHead,
  Td,
  cn,
  jalaliText,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { bonakdarChequesQuery, saveBigChequeThreshold } from "./queries";

const muted = "text-gray-600 dark:text-gray-400";
const negative = (amount: string) => serviceRialOrZero(amount) < 0n;

export function ChequesPage() {
  const { can } = useSession();
  const calendar = useQuery(bonakdarChequesQuery());
  const data = calendar.data;

  return (
    <div className="space-y-4">
      <PageHeader
        title="تقویم چک‌ها"
        description="چک‌های دریافتنی و پرداختنی هشت هفته آینده، خالص و انباشته نقدینگی، و چک‌های سنگین"
      />
      <ListView query={calendar} items={data ? [data] : undefined} empty={{ title: "" }}>
        {([cal]) => (
          <div className="grid gap-4 lg:grid-cols-[2fr_1fr]">
            <Card title="هفته به هفته">
              <Table>
                <TableHead columns={["هفته از", "دریافتنی", "پرداختنی", "خالص", "انباشته", "سنگین"]} />
                <tbody>
                  {cal.weeks.map((w, i) => (
                    <tr key={w.from}>
                      <Td>{i === 0 ? "این هفته" : jalaliText(w.from)}</Td>
                      <Td>
                        <Money value={w.in} />
                      </Td>
                      <Td>
                        <Money value={w.out} />
                      </Td>
                      <Td className={cn(negative(w.net) && "text-red-600 dark:text-red-400")}>
                        <Money value={w.net} />
                      </Td>
                      <Td className={cn(negative(w.cumulative) && "font-bold text-red-600 dark:text-red-400")}>
                        <Money value={w.cumulative} />
                      </Td>
                      <Td>{w.big > 0 ? <Badge tone="amber">{toPersianDigits(w.big)}</Badge> : "—"}</Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            </Card>
            <div className="space-y-4">
              {can("settings.manage") && <ThresholdCard stored={cal.bigCheque} />}
              <Card title="چک‌های سنگین">
                {cal.big.length === 0 ? (
                  <p className={`py-4 text-center text-sm ${muted}`}>چک سنگینی در پیش نیست</p>
                ) : (
                  <ul className="space-y-2 text-sm">
                    {cal.big.map((c) => (
                      <li key={c.id} data-testid={`big-cheque-${c.id}`} className="flex flex-wrap items-center gap-2">
                        <Badge tone={c.direction === "in" ? "green" : "red"}>{c.direction === "in" ? "دریافتنی" : "پرداختنی"}</Badge>
                        <Money value={c.amount} className="font-bold" />
                        <span className={muted}>
                          {`${c.person}، چک `}
                          <Code>{c.number}</Code>
                          {c.bankName ? `، ${c.bankName}` : ""}
                          {`، سررسید ${jalaliText(c.dueDate)}`}
                          {c.overdue ? " (گذشته)" : ""}
                        </span>
                      </li>
                    ))}
                  </ul>
                )}
              </Card>
            </div>
          </div>
        )}
      </ListView>
    </div>
  );
}

function ThresholdCard({ stored }: { stored: string }) {
  const qc = useQueryClient();
  const [amount, setAmount] = useState<bigint | null>(() => serviceRialOrZero(stored));
  const ready = amount !== null && amount !== 0n && amount !== serviceRialOrZero(stored);
  const toast = useToast();
  const action = useBusyAction();
  const save = () =>
    action.run("threshold", async () => {
      await saveBigChequeThreshold(qc, (amount ?? 0n).toString());
      toast("آستانه چک سنگین ذخیره شد", "success");
    });
  return (
    <Card title="آستانه چک سنگین">
      <div className="flex items-end gap-2">
        <Field label="از مبلغ" className="flex-1">
          <MoneyInput value={amount} onValueChange={setAmount} />
        </Field>
        <ScopeAction disabled={!ready} loading={action.busy !== null} onClick={() => void save()}>
          ذخیره
        </ScopeAction>
      </div>
    </Card>
  );
}

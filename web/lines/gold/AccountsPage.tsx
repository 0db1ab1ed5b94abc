"use client";

import Link from "next/link";
import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Card,
  cn,
  Code,
  EmptyState,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import type { Person } from "@/shared/lookups";
import { formatJalali, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { goldAccountQuery, goldAccountsQuery } from "./queries";
import { txnKindLabel, type Id } from "./model";

// The dialogs come once the page is idle, or when first opened.
const TxnDialog = lazyDialog(() => import("./AccountDialogs").then((m) => m.TxnDialog));

type Chosen = { id: Id; name: string };

export function AccountsPage() {
  const [selected, setSelected] = useState<Chosen | null>(null);
  const [dialog, setDialog] = useState<{ person: Person | null } | null>(null);
  const accounts = useQuery(goldAccountsQuery());
  usePreloadWhenIdle(TxnDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="حساب طلایی"
        description="مانده هر مشتری یا همکار به گرم طلای ۱۸ عیار؛ طلای سپرده امانت است و جزو دارایی مغازه حساب نمی‌شود"
        actions={<PageAction onClick={() => setDialog({ person: null })}>ثبت گردش</PageAction>}
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <Card title="مانده‌ها">
          <ListView
            query={accounts}
            items={accounts.data}
            empty={{ title: "حساب طلایی‌ای نیست", description: "با «ثبت گردش» اولین سپرده طلای مشتری را ثبت کنید.", action: { label: "ثبت گردش", onClick: () => setDialog({ person: null }) } }}
          >
            {(rows) => (
              <Table>
                <TableHead columns={["شخص", "مانده (گرم)", "گردش‌ها"]} />
                <tbody>
                  {rows.map((row) => {
                    const isSelected = selected !== null && String(selected.id) === String(row.personId);
                    return (
                      <tr
                        key={String(row.personId)}
                        aria-selected={isSelected || undefined}
                        className={cn("cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800", isSelected && "bg-amber-50 dark:bg-amber-950/40")}
                        onClick={() => setSelected({ id: row.personId, name: row.person?.displayName ?? "—" })}
                      >
                        <Td>
                          <button type="button" className="text-start">
                            {row.person?.displayName ?? "—"}
                          </button>
                          {row.person?.mobile && (
                            <div className="text-xs text-gray-500 dark:text-gray-400" dir="ltr">
                              <Code kind="phone">{row.person.mobile}</Code>
                            </div>
                          )}
                        </Td>
                        <Td>
                          <span dir="ltr" className={cn("font-bold", row.grams.startsWith("-") && "text-red-700 dark:text-red-400")}>
                            {toPersianDecimal(row.grams)}
                          </span>
                        </Td>
                        <Td>{toPersianDigits(row.count)}</Td>
                      </tr>
                    );
                  })}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
        <PersonAccount
          chosen={selected}
          onNew={(chosen) => setDialog({ person: { id: chosen.id, displayName: chosen.name } as Person })}
        />
      </div>
      {dialog && <TxnDialog initial={dialog.person} onClose={() => setDialog(null)} />}
    </div>
  );
}

function PersonAccount({ chosen, onNew }: { chosen: Chosen | null; onNew: (c: Chosen) => void }) {
  const account = useQuery({ ...goldAccountQuery(chosen?.id ?? null), enabled: chosen !== null });
  if (chosen === null) {
    return (
      <Card>
        <EmptyState title="شخصی انتخاب نشده" description="برای دیدن گردش حساب طلایی یک شخص را انتخاب کنید." />
      </Card>
    );
  }
  const balance = account.data ? toPersianDecimal(account.data.balance) : "…";
  return (
    <Card
      title={`${chosen.name} — مانده ${balance} گرم`}
      actions={
        <Button size="sm" onClick={() => onNew(chosen)}>
          گردش جدید
        </Button>
      }
    >
      <ListView query={account} items={account.data?.txns} empty={{ title: "گردشی ثبت نشده", action: { label: "گردش جدید", onClick: () => onNew(chosen) } }}>
        {(txns) => (
          <Table>
            <TableHead columns={["تاریخ", "نوع", "گرم", "نرخ", "مبلغ", "شرح"]} />
            <tbody>
              {txns.map((t) => (
                <tr key={String(t.id)}>
                  <Td>{formatJalali(t.createdAt, "yyyy/MM/dd HH:mm")}</Td>
                  <Td>
                    <Badge tone={t.grams.trim().startsWith("-") ? "amber" : "green"}>{txnKindLabel(t.kind)}</Badge>
                  </Td>
                  <Td>
                    <span dir="ltr">{toPersianDecimal(t.grams)}</span>
                  </Td>
                  <Td>
                    <Money value={t.rate} />
                  </Td>
                  <Td>
                    <Money value={t.amount} />
                  </Td>
                  <Td>
                    {t.note}
                    {t.invoiceId !== null && t.invoiceId !== undefined && (
                      <Link className="ms-2 text-blue-700 underline dark:text-blue-400" href={`/invoice?id=${encodeURIComponent(String(t.invoiceId))}`}>
                        فاکتور
                      </Link>
                    )}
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

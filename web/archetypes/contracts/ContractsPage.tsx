"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Badge, Button, Card, ListView, Money, PageHeader, Table, Td, Th, cn, lazyDialog, lazyPiece, usePreloadWhenIdle, PageAction } from "@/frame/ui";
import { contractEngine } from "@/framework/engines";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { amountOf, barWidth, type ContractSummary } from "./model";
import { contractsQuery } from "./queries";

/** A profit or loss, green above zero and red below. */
export function SignedMoney({ value }: { value: string | bigint }) {
  const n = amountOf(value);
  return (
    <Money
      value={n}
      className={cn(n > 0n && "text-green-700 dark:text-green-400", n < 0n && "text-red-600 dark:text-red-400")}
    />
  );
}

function ProgressBar({ progress, over }: { progress: number; over: boolean }) {
  const width = barWidth(progress);
  return (
    <div className="flex items-center gap-2">
      <div className="h-2 w-24 overflow-hidden rounded bg-gray-200 dark:bg-gray-700">
        <div
          data-testid="progress-fill"
          className={cn("h-full", over ? "bg-red-600" : "bg-[var(--kelvaro-primary)]")}
          style={{ width: `${width}%` }}
        />
      </div>
      <span>{`${toPersianDecimal(progress)}٪`}</span>
    </div>
  );
}

// The detail and the new-contract form come when first opened, not with the list.
const ContractDetail = lazyPiece(() => import("./ContractDetail").then((m) => m.ContractDetail));
const NewContractDialog = lazyDialog(() => import("./NewContractDialog").then((m) => m.NewContractDialog));

export function ContractsPage() {
  const [creating, setCreating] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const list = useQuery(contractsQuery());
  usePreloadWhenIdle(ContractDetail);

  return (
    <div className="space-y-4">
      <PageHeader
        title="پروژه‌ها و قراردادها"
        description="قرارداد با کارفرما، فهرست‌بها، صورت‌وضعیت تجمعی با کسر حسن انجام کار، بیمه، مالیات و پیش‌پرداخت؛ هزینه و سود هر پروژه"
        actions={<PageAction onClick={() => setCreating(true)}>قرارداد جدید</PageAction>}
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{ title: "قراردادی ثبت نشده", description: "با «قرارداد جدید» اولین پروژه را تعریف کنید.", action: { label: "قرارداد جدید", onClick: () => setCreating(true) } }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>عنوان</Th>
                  <Th>کارفرما</Th>
                  <Th>مبلغ پیمان</Th>
                  <Th>پیشرفت</Th>
                  <Th>سپرده نزد کارفرما</Th>
                  <Th>سود پروژه</Th>
                  <Th>وضعیت</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr
                    key={String(c.id)}
                    className={cn("cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800", openId === String(c.id) && "bg-gray-50 dark:bg-gray-800")}
                    tabIndex={0}
                    onClick={() => setOpenId(String(c.id))}
                    onKeyDown={(e) => {
                      if (e.key === "Enter") setOpenId(String(c.id));
                    }}
                  >
                    <Td>{toPersianDigits(c.number)}</Td>
                    <Td>{c.title}</Td>
                    <Td>{c.employer}</Td>
                    <Td>
                      <Money value={c.amount} />
                    </Td>
                    <Td>
                      <ProgressBar progress={c.progress} over={c.overCeiling} />
                    </Td>
                    <Td>
                      <Money value={c.held} />
                    </Td>
                    <Td>
                      <SignedMoney value={c.margin} />
                    </Td>
                    <Td>
                      <Badge tone={c.status === "active" ? "blue" : "neutral"}>
                        {contractEngine.CONTRACT_LABEL[c.status] ?? c.status}
                      </Badge>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {openId && <ContractDetail id={openId} />}
      <NewContractDialog open={creating} onClose={() => setCreating(false)} onCreated={setOpenId} />
    </div>
  );
}

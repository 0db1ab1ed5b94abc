"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  cn,
  jalaliText,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import {
  TXN_TYPES,
  TXN_TYPE_LABELS,
  TXN_TYPE_STATUS,
  methodColumn,
  type TreasuryTxnRow,
  type TreasuryTxnType,
} from "./transactions";
import { treasuryKeys, treasuryTxnsQuery } from "./queries";

export const TREASURY_TXNS_KEY = treasuryKeys.txns;

// The entry form comes once the page is idle, or when first opened.
const EntryDialog = lazyDialog(() => import("./TransactionDialogs").then((m) => m.EntryDialog));

export function TransactionsPage() {
  const { can } = useSession();
  const write = useBusyAction();
  const qc = useQueryClient();
  const [typeFilter, setTypeFilter] = useState("");
  const [entry, setEntry] = useState<TreasuryTxnType | null>(null);
  const list = useQuery(treasuryTxnsQuery(typeFilter));
  usePreloadWhenIdle(EntryDialog);

  const voidTxn = async (row: TreasuryTxnRow) => {
    if (!window.confirm("سند باطل شود؟")) return;
    await write.run("write", async () => {
      await apiRequest(`/treasury/txns/${row.id}/void`, { method: "POST" });
      void qc.invalidateQueries({ queryKey: treasuryKeys.txns });
      return "باطل شد";
    });
  };

  const actions = can("treasury.receive") ? (
    <>
      <Button onClick={() => setEntry("receipt")}>دریافت</Button>
      <Button variant="outline" onClick={() => setEntry("payment")}>
        پرداخت
      </Button>
      <Button variant="ghost" onClick={() => setEntry("transfer")}>
        انتقال وجه
      </Button>
    </>
  ) : undefined;

  return (
    <div>
      <PageHeader title="دریافت و پرداخت" actions={actions} />
      <Card>
        <div className="mb-3 max-w-48">
          <Select aria-label="نوع" value={typeFilter} onChange={(e) => setTypeFilter(e.target.value)}>
            <option value="">همه</option>
            {TXN_TYPES.map((t) => (
              <option key={t} value={t}>
                {TXN_TYPE_LABELS[t]}
              </option>
            ))}
          </Select>
        </div>
        <ListView query={list} items={list.data?.items} empty={{ title: "سندی ثبت نشده است", action: can("treasury.receive") ? { label: "دریافت", onClick: () => setEntry("receipt") } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>نوع</Th>
                  <Th>تاریخ</Th>
                  <Th>طرف حساب</Th>
                  <Th>روش</Th>
                  <Th className="text-left">مبلغ</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => {
                  const isVoid = row.status === "void";
                  return (
                    <tr key={row.id} className={cn(isVoid && "opacity-50")}>
                      <Td>{toPersianDigits(row.number)}</Td>
                      <Td>
                        <StatusBadge map={TXN_TYPE_STATUS} value={row.type} />
                      </Td>
                      <Td>{jalaliText(row.date)}</Td>
                      <Td>{row.personName || row.description || "—"}</Td>
                      <Td className="text-xs">{methodColumn(row.lines)}</Td>
                      <Td className="text-left">
                        <Money value={row.total} />
                      </Td>
                      <Td>
                        {isVoid ? (
                          <Badge tone="red">باطل</Badge>
                        ) : (
                          can("treasury.void") && (
                            <Button size="sm" variant="ghost" onClick={() => void voidTxn(row)}>
                              ابطال
                            </Button>
                          )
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
      {entry && <EntryDialog type={entry} onClose={() => setEntry(null)} />}
    </div>
  );
}

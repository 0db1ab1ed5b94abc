"use client";

import { useMemo, useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { Button, Card, ListView, Money, PageHeader, Select, Td, Th, WindowedTable, QueryError } from "@/frame/ui";
import { downloadCsv } from "@/shared/account-lookups";
import { formatQty, useWarehouses } from "@/shared/lookups";
import { STOCK_BALANCES_KEY } from "../keys";
import { toPersianDigits } from "@/framework/value";
import { qtyThousandths } from "../items/quantities";
import { showsCost, sortBalances, STOCK_CSV_HEADER, stockCsvRows, totalValue } from "./model";
import { stockBalancesQuery } from "./queries";

export function StockPage() {
  const warehouses = useWarehouses();
  const [warehouseId, setWarehouseId] = useState("");
  const q = useQuery(stockBalancesQuery(warehouseId));
  const rows = useMemo(() => (q.data ? sortBalances(q.data) : undefined), [q.data]);
  const whName = (id: string) => warehouses.data?.find((w) => w.id === id)?.name ?? "";
  const cost = rows ? showsCost(rows) : false;
  // Computed once per answer over all rows, not on every scroll.
  const total = useMemo(() => (rows && cost ? totalValue(rows) : null), [rows, cost]);

  return (
    <div>
      <PageHeader
        title="موجودی انبار"
        actions={
          <Button
            variant="outline"
            disabled={!rows || rows.length === 0}
            onClick={() => rows && downloadCsv("stock.csv", STOCK_CSV_HEADER, stockCsvRows(rows, whName))}
          >
            خروجی Excel
          </Button>
        }
      />
      <Card>
        <div className="mb-3">
          <Select aria-label="انبار" className="max-w-xs" value={warehouseId} onChange={(e) => setWarehouseId(e.target.value)}>
            <option value="">همه انبارها</option>
            {(warehouses.data ?? []).map((w) => (
              <option key={w.id} value={w.id}>
                {w.name}
              </option>
            ))}
          </Select>
          <QueryError query={warehouses} />
        </div>
        <ListView
          query={q}
          items={rows}
          empty={{ title: "موجودی ثبت نشده است", description: "از «اسناد انبار» موجودی اول دوره را وارد کنید.", action: { label: "اسناد انبار", href: "/inventory/docs" } }}
        >
          {(list) => (
            <WindowedTable
              rows={list}
              rowKey={(r) => `${r.itemId}:${r.warehouseId}`}
              head={
                <thead>
                  <tr>
                    <Th>کد</Th>
                    <Th>کالا</Th>
                    <Th>انبار</Th>
                    <Th>موجودی</Th>
                    <Th>رزرو</Th>
                    <Th>آزاد</Th>
                    {cost && <Th>بهای میانگین</Th>}
                    {cost && <Th>ارزش</Th>}
                  </tr>
                </thead>
              }
              renderRow={(r, _i, rowProps) => (
                <tr {...rowProps}>
                  <Td kind="code">{r.item?.code ?? ""}</Td>
                  <Td>
                    <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/inventory/kardex?itemId=${r.itemId}`}>
                      {r.item?.name ?? ""}
                    </Link>
                  </Td>
                  <Td>{whName(r.warehouseId)}</Td>
                  <Td className={qtyThousandths(r.qty) < 0n ? "text-red-600 dark:text-red-400" : undefined}>{formatQty(r.qty)}</Td>
                  <Td>{formatQty(r.reserved)}</Td>
                  <Td>{formatQty(r.available)}</Td>
                  {cost && (
                    <Td>
                      <Money value={r.avgCost ?? null} />
                    </Td>
                  )}
                  {cost && (
                    <Td>
                      <Money value={r.value ?? null} />
                    </Td>
                  )}
                </tr>
              )}
              foot={
                cost && (
                  <tfoot>
                    <tr className="font-bold">
                      <Td colSpan={7}>جمع ارزش</Td>
                      <Td>
                        <Money value={total} />
                      </Td>
                    </tr>
                  </tfoot>
                )
              }
            />
          )}
        </ListView>
      </Card>
    </div>
  );
}

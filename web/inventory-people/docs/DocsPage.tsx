"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Card, ListView, PageHeader, Select, StatusBadge, Td, Th, WindowedTable, QueryError } from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { STOCK_DOC_KINDS, useWarehouses } from "@/shared/lookups";
import { STOCK_DOCS_KEY } from "../keys";
import { docStatus, kindLabel, STOCK_DOC_STATUS } from "./status";
import { stockDocsQuery } from "./queries";

export interface StockDocRow {
  id: string;
  number: number | string;
  type: string;
  date: string;
  warehouseId: string;
  toWarehouseId: string | null;
  description: string | null;
  _count?: { lines: number };
  status: string;
}

export function DocsPage() {
  const { can } = useSession();
  const warehouses = useWarehouses();
  const [type, setType] = useState("");
  const q = useQuery(stockDocsQuery(type));
  const whName = (id: string | null) => warehouses.data?.find((w) => w.id === id)?.name ?? "";
  return (
    <div>
      <PageHeader
        title="اسناد انبار"
        actions={
          can("inventory.docs.create") && (
            <div className="flex flex-wrap gap-1">
              {STOCK_DOC_KINDS.map((k) => (
                <Link key={k.value} href={`/inventory/doc?type=${k.value}`}>
                  <Button size="sm" variant={k.value === "transfer" ? "primary" : "outline"}>
                    {k.label}
                  </Button>
                </Link>
              ))}
            </div>
          )
        }
      />
      <Card>
        <div className="mb-3">
          <Select aria-label="نوع سند" className="max-w-xs" value={type} onChange={(e) => setType(e.target.value)}>
            <option value="">همه انواع</option>
            {STOCK_DOC_KINDS.map((k) => (
              <option key={k.value} value={k.value}>
                {k.label}
              </option>
            ))}
          </Select>
        </div>
        <QueryError query={warehouses} />
        <ListView query={q} items={q.data?.items} empty={{ title: "سندی ثبت نشده است", description: "سند را با دکمه نوع آن در بالای صفحه ثبت کنید.", action: can("inventory.docs.create") ? { label: "موجودی اول دوره", href: "/inventory/doc?type=opening" } : undefined }}>
          {(rows) => (
            <WindowedTable
              rows={rows}
              rowKey={(d) => d.id}
              head={
                <thead>
                  <tr>
                    <Th>شماره</Th>
                    <Th>نوع</Th>
                    <Th>تاریخ</Th>
                    <Th>انبار</Th>
                    <Th>شرح</Th>
                    <Th>ردیف</Th>
                    <Th>وضعیت</Th>
                  </tr>
                </thead>
              }
              renderRow={(d, _i, rowProps) => (
                <tr {...rowProps}>
                  <Td>
                    <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/inventory/doc?id=${d.id}`}>
                      {toPersianDigits(String(d.number))}
                    </Link>
                  </Td>
                  <Td>{kindLabel(d.type)}</Td>
                  <Td>{formatIsoJalali(d.date)}</Td>
                  <Td>
                    {whName(d.warehouseId)}
                    {d.type === "transfer" && ` ← ${whName(d.toWarehouseId)}`}
                  </Td>
                  <Td className="max-w-xs truncate">{d.description || "—"}</Td>
                  <Td>{toPersianDigits(d._count?.lines ?? 0)}</Td>
                  <Td>
                    <StatusBadge map={STOCK_DOC_STATUS} value={docStatus(d.status)} />
                  </Td>
                </tr>
              )}
            />
          )}
        </ListView>
      </Card>
    </div>
  );
}

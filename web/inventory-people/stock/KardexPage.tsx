"use client";

import { useEffect, useState } from "react";
import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { AsyncCombobox, Card, DateInput, Field, ListView, Money, PageHeader, Select, Td, Th, WindowedTable, QueryError } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { formatQty, lookupItems, useWarehouses, type Item } from "@/shared/lookups";
import { qtyThousandths } from "../items/quantities";
import { kardexHref, kardexLabel, type KardexRow } from "./model";
import { itemQuery } from "../items/queries";
import { kardexQuery } from "./queries";


const itemLabel = (i: Pick<Item, "name">) => i.name;
const itemCode = (i: Pick<Item, "code">) => i.code;
const pickGoods = (text: string) => lookupItems(text, { kind: "goods" });
const abs = (t: string) => (t.startsWith("-") ? t.slice(1) : t);
const nonZero = (value: string | null | undefined) => !!value && /[1-9]/.test(value);

export function KardexPage() {
  const itemId = useSearchParams().get("itemId");
  const warehouses = useWarehouses();
  const [item, setItem] = useState<Item | null>(null);
  const [warehouseId, setWarehouseId] = useState("");
  const [from, setFrom] = useState<IsoDate | null>(null);
  const [to, setTo] = useState<IsoDate | null>(null);

  // The item named in the address is fetched once and preselected; a failure leaves the picker empty.
  const preset = useQuery({ ...itemQuery(itemId), enabled: !!itemId, staleTime: Infinity });
  useEffect(() => {
    if (preset.data) setItem(preset.data);
  }, [preset.data]);

  const filters = { itemId: item?.id, warehouseId, from: from ?? "", to: to ?? "" };
  const q = useQuery({ ...kardexQuery(filters), enabled: !!item });
  const whName = (id: string) => warehouses.data?.find((w) => w.id === id)?.name ?? "";
  const cost = q.data?.closing?.value !== undefined && q.data?.closing?.value !== null;

  // No movement in the period still has a balance to show when the item came into it with one.
  const openingOnly = !!item && q.data !== undefined && q.data.rows.length === 0 && (qtyThousandths(q.data.opening.qty) !== 0n || nonZero(q.data.opening.value));

  const table = (rows: readonly KardexRow[]) => (
    <WindowedTable
      rows={rows}
      rowKey={(r) => r.id}
      head={
        <thead>
          <tr>
            <Th>تاریخ</Th>
            <Th>شرح</Th>
            <Th>انبار</Th>
            <Th>ورود</Th>
            <Th>خروج</Th>
            <Th>مانده</Th>
            {cost && <Th>ارزش حرکت</Th>}
            {cost && <Th>ارزش مانده</Th>}
          </tr>
        </thead>
      }
      before={
        <>
          <tr className="bg-gray-50 dark:bg-gray-800">
            <Td />
            <Td>مانده ابتدای دوره</Td>
            <Td />
            <Td />
            <Td />
            <Td>{formatQty(q.data!.opening.qty)}</Td>
            {cost && <Td />}
            {cost && (
              <Td>
                <Money value={q.data!.opening.value ?? null} />
              </Td>
            )}
          </tr>
        </>
      }
      renderRow={(r, _i, rowProps) => {
        const href = kardexHref(r.source, r.sourceId);
        const label = kardexLabel(r.kind);
        const incoming = qtyThousandths(r.qty) > 0n;
        const outgoing = qtyThousandths(r.qty) < 0n;
        return (
          <tr {...rowProps}>
            <Td>{r.dateLabel}</Td>
            <Td>
              {href ? (
                <Link className="text-blue-700 hover:underline dark:text-blue-300" href={href}>
                  {label}
                </Link>
              ) : (
                label
              )}
            </Td>
            <Td>{whName(r.warehouseId)}</Td>
            <Td>{incoming ? formatQty(r.qty) : ""}</Td>
            <Td>{outgoing ? formatQty(abs(r.qty)) : ""}</Td>
            <Td>{formatQty(r.balanceQty)}</Td>
            {cost && (
              <Td>
                <Money value={r.value ?? null} colored />
              </Td>
            )}
            {cost && (
              <Td>
                <Money value={r.balanceValue ?? null} />
              </Td>
            )}
          </tr>
        );
      }}
    />
  );

  return (
    <div>
      <PageHeader title="کاردکس کالا" />
      <Card>
        <div className="mb-3 grid gap-3 sm:grid-cols-4">
          <Field label="کالا">
            <AsyncCombobox<Item>
              aria-label="کالا"
              fetcher={pickGoods}
              value={item}
              onChange={setItem}
              getKey={(i) => i.id}
              getLabel={itemLabel}
              getCode={itemCode}
              placeholder="جستجوی کالا"
              autoFocus={!itemId}
            />
          </Field>
          <Field label="انبار">
            <Select value={warehouseId} onChange={(e) => setWarehouseId(e.target.value)}>
              <option value="">همه</option>
              {(warehouses.data ?? []).map((w) => (
                <option key={w.id} value={w.id}>
                  {w.name}
                </option>
              ))}
            </Select>
          </Field>
          <QueryError query={warehouses} />
          <Field label="از تاریخ">
            <DateInput value={from} onValueChange={setFrom} />
          </Field>
          <Field label="تا تاریخ">
            <DateInput value={to} onValueChange={setTo} />
          </Field>
        </div>
        {openingOnly ? table([]) : <ListView query={q} items={item ? q.data?.rows : []} empty={
            item
              ? { title: "حرکتی ثبت نشده است", description: "ورود و خروج کالا با فاکتور یا سند انبار ثبت می‌شود.", action: { label: "اسناد انبار", href: "/inventory/docs" } }
              : { title: "کالا را انتخاب کنید", description: "کالا را در کادر بالا برگزینید تا ورود و خروج و مانده آن نمایش داده شود." }
          }>
          {table}
        </ListView>}
      </Card>
    </div>
  );
}

"use client";

import { useState } from "react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useSession } from "@/frame/session";
import { term } from "@/frame/menu";
import { Badge, Button, endSearchOnEnter, Input, ListPage, Money, Select, Td, Th, WindowedTable, useHotkey, useListQuery, QueryError } from "@/frame/ui";
import { formatQty, useItemCategories } from "@/shared/lookups";
import { ITEMS_KEY } from "../keys";
import { toPersianDigits } from "@/framework/value";
import { qtyAtOrBelow } from "./quantities";
import { itemsList } from "./queries";

export interface ItemRow {
  id: string;
  code: string;
  name: string;
  kind: "goods" | "service";
  tracking: "none" | "serial" | "batch" | null;
  category: { name: string } | null;
  stockQty: string | null;
  reorderPoint: string | null;
  trackInventory: boolean;
  salePrice: string;
}

const NEW_ITEM = "/inventory/item";

export function ItemsPage() {
  const { can } = useSession();
  const router = useRouter();
  const canManage = can("inventory.items.manage");
  const categories = useItemCategories();
  const [search, setSearch] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const [lowStock, setLowStock] = useState(false);
  const list = useListQuery({
    ...itemsList,
    filters: { search, categoryId, lowStock: lowStock ? true : undefined },
  });
  useHotkey("Alt+N", () => router.push(NEW_ITEM), canManage);

  return (
    <ListPage
      title={term("items")}
      actions={
        canManage && (
          <Link href={NEW_ITEM} data-tour="items-new">
            <Button shortcut="Alt+N">{term("item")} جدید</Button>
          </Link>
        )
      }
      toolbar={
        <>
          <Input
            autoFocus
            className="max-w-xs"
            placeholder="جستجو: نام، کد، بارکد…"
            data-tour="items-search"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
            onKeyDown={endSearchOnEnter}
          />
          <Select aria-label="گروه" className="max-w-xs" value={categoryId} onChange={(e) => setCategoryId(e.target.value)}>
            <option value="">همه گروه‌ها</option>
            {(categories.data ?? []).map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </Select>
          <QueryError query={categories} />
          <label className="flex items-center gap-1 text-sm">
            <input type="checkbox" checked={lowStock} onChange={(e) => setLowStock(e.target.checked)} />
            فقط زیر نقطه سفارش
          </label>
        </>
      }
      list={list}
      empty={{ title: search ? "نتیجه‌ای یافت نشد" : `هنوز ${term("item")}ی ثبت نشده است` }}
    >
      {(rows) => (
        <WindowedTable
          rows={rows}
          rowKey={(r) => r.id}
          estimateRowHeight={53}
          head={
            <thead>
              <tr>
                <Th>کد</Th>
                <Th>نام</Th>
                <Th>گروه</Th>
                <Th>موجودی</Th>
                <Th>قیمت فروش</Th>
                <Th />
              </tr>
            </thead>
          }
          renderRow={(r, _i, rowProps) => {
            const low = r.trackInventory && r.reorderPoint != null && qtyAtOrBelow(r.stockQty ?? "0", r.reorderPoint);
            return (
              <tr {...rowProps}>
                <Td kind="code">{r.code}</Td>
                <Td>
                  <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/inventory/item?id=${r.id}`}>
                    {r.name}
                  </Link>{" "}
                  {r.kind === "service" && <Badge tone="blue">خدمت</Badge>}
                  {r.tracking === "serial" && <Badge>سریالی</Badge>}
                  {r.tracking === "batch" && <Badge>بچ</Badge>}
                </Td>
                <Td>{r.category?.name ?? "—"}</Td>
                <Td>
                  {r.trackInventory ? (
                    <span className={low ? "font-bold text-red-600 dark:text-red-400" : undefined}>{formatQty(r.stockQty)}</span>
                  ) : (
                    "—"
                  )}
                </Td>
                <Td>
                  <Money value={r.salePrice} />
                </Td>
                <Td>
                  {r.trackInventory && (
                    <Link href={`/inventory/kardex?itemId=${r.id}`}>
                      <Button size="sm" variant="ghost">
                        کاردکس
                      </Button>
                    </Link>
                  )}
                </Td>
              </tr>
            );
          }}
        />
      )}
    </ListPage>
  );
}

"use client";

import { useEffect, useRef, useState, type FormEvent } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter, useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import {
  AsyncCombobox,
  Button,
  ScopeAction,
  Card,
  DateInput,
  Field,
  Input,
  ListView,
  NumberInput,
  PageHeader,
  ScanBox,
  Select,
  StatusBadge,
  Td,
  WindowedTable,
  todayIso,
  useBusyAction,
  useScanQueue,
  Form,
  QueryError,
  TableHead,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { formatQty, lookupItems, useWarehouses, type Item } from "@/shared/lookups";
import { countDifference, countStatus, COUNT_STATUS, COUNTS_KEY, qtyText, type CountRow, type StockCount } from "./model";
import { closeCount, createCount, recordCountEntry, stockCountQuery, stockCountsQuery } from "./queries";

export { COUNTS_KEY };
export type { CountRow, StockCount };


export function CountsPage() {
  const { can } = useSession();
  const router = useRouter();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const warehouses = useWarehouses();
  const q = useQuery(stockCountsQuery());
  const [title, setTitle] = useState("");
  const [warehouseId, setWarehouseId] = useState("");
  const [date, setDate] = useState<IsoDate>(todayIso());
  useEffect(() => {
    // A new count starts on the first active warehouse shown in the select.
    setWarehouseId((w) => w || ((warehouses.data ?? []).find((x) => x.isActive)?.id ?? ""));
  }, [warehouses.data]);
  const whName = (id: string) => warehouses.data?.find((w) => w.id === id)?.name ?? "";

  const start = (e: FormEvent) => {
    e.preventDefault();
    void run("start", async () => {
      const made = await createCount(qc, { title, warehouseId, date });
      router.push(`/inventory/count?id=${made.id}`);
    });
  };

  return (
    <div>
      <PageHeader title="انبارگردانی" description="شمارش با اسکن بارکد (موبایل یا بارکدخوان) و صدور خودکار سند تعدیل" />
      {can("inventory.count") && (
        <Card title="انبارگردانی جدید" className="mb-4">
          <Form className="flex flex-wrap items-end gap-2" onSubmit={start}>
            <Field label="عنوان">
              <Input required placeholder="مثلاً پایان سال" value={title} onChange={(e) => setTitle(e.target.value)} />
            </Field>
            <Field label="انبار">
              <Select value={warehouseId} onChange={(e) => setWarehouseId(e.target.value)}>
                {(warehouses.data ?? [])
                  .filter((w) => w.isActive)
                  .map((w) => (
                    <option key={w.id} value={w.id}>
                      {w.name}
                    </option>
                  ))}
              </Select>
            </Field>
            <QueryError query={warehouses} />
            <Field label="تاریخ">
              <DateInput value={date} onValueChange={(v) => v && setDate(v)} />
            </Field>
            <Button type="submit" loading={busy === "start"}>
              شروع شمارش
            </Button>
          </Form>
        </Card>
      )}
      <Card>
        <ListView query={q} items={q.data} empty={{ title: "انبارگردانی انجام نشده است", description: can("inventory.count") ? "انبارگردانی را در «انبارگردانی جدید» شروع کنید." : undefined }}>
          {(rows) => (
            <WindowedTable
              rows={rows}
              rowKey={(c) => c.id}
              head={
                <TableHead columns={["شماره", "عنوان", "انبار", "تاریخ", "اقلام", "وضعیت"]} />
              }
              renderRow={(c, _i, rowProps) => (
                <tr {...rowProps}>
                  <Td>
                    <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/inventory/count?id=${c.id}`}>
                      {toPersianDigits(String(c.number))}
                    </Link>
                  </Td>
                  <Td>{c.title}</Td>
                  <Td>{whName(c.warehouseId)}</Td>
                  <Td>{formatIsoJalali(c.date)}</Td>
                  <Td>{toPersianDigits(c._count?.lines ?? 0)}</Td>
                  <Td>
                    <StatusBadge map={COUNT_STATUS} value={countStatus(c.status)} />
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

const itemLabel = (i: Pick<Item, "name">) => i.name;
const itemCode = (i: Pick<Item, "code">) => i.code;
const pickGoods = (text: string) => lookupItems(text, { kind: "goods" });

export function CountPage() {
  const id = useSearchParams().get("id") ?? "";
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const q = useQuery({ ...stockCountQuery(id), enabled: !!id });
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("1");
  const scanRef = useRef<HTMLInputElement>(null);
  const c = q.data;
  const open = c?.status === "open";

  // Every scan adds one, in the order scanned; the list is read again after each one recorded.
  const scans = useScanQueue(async (barcode) => {
    await recordCountEntry(id, { barcode, qty: "1", mode: "add" });
    setItem(null);
    void q.refetch();
  });
  // Scans still waiting would be left out of the adjustment: closing waits for them.
  const scanning = scans.waiting.length > 0;

  async function setCounted(chosen: Item) {
    await run("enter", async () => {
      await recordCountEntry(id, { itemId: chosen.id, qty: qtyText(qty), mode: "set" });
      await q.refetch();
      setItem(null);
    });
    scanRef.current?.focus();
  }

  function close(zeroUncounted: boolean) {
    const ask = zeroUncounted ? "کالاهای شمارش‌نشده صفر شوند و انبارگردانی بسته شود؟" : "انبارگردانی بسته و سند تعدیل صادر شود؟";
    if (!window.confirm(ask)) return;
    void run(zeroUncounted ? "zero" : "keep", async () => {
      await closeCount(qc, id, zeroUncounted);
      return "انبارگردانی بسته و سند تعدیل صادر شد";
    });
  }

  return (
    <div>
      {!c && <h1 className="sr-only">انبارگردانی</h1>}
      {c && (
        <PageHeader
          title={`انبارگردانی: ${c.title}`}
          actions={
            <div className="flex items-center gap-2">
              <StatusBadge map={COUNT_STATUS} value={countStatus(c.status)} />
              {c.adjustmentDocId && (
                <Link href={`/inventory/doc?id=${c.adjustmentDocId}`}>
                  <Button variant="outline">سند تعدیل</Button>
                </Link>
              )}
            </div>
          }
        />
      )}
      {open && (
        <Card title="شمارش" className="mb-4">
          <div className="grid gap-3 sm:grid-cols-4">
            <ScanBox label="اسکن بارکد" hint="هر اسکن یک عدد اضافه می‌کند" inputRef={scanRef} autoFocus scans={scans} />
            <Field label="یا جستجوی کالا">
              <AsyncCombobox<Item>
                aria-label="یا جستجوی کالا"
                fetcher={pickGoods}
                value={item}
                onChange={setItem}
                getKey={(x) => x.id}
                getLabel={itemLabel}
                getCode={itemCode}
              />
            </Field>
            <Field label="مقدار شمارش‌شده">
              <NumberInput rule="signedQuantity" text={qty} onTextChange={setQty} />
            </Field>
            <div className="flex items-end">
              <ScopeAction disabled={!item || busy !== null} onClick={() => item && void setCounted(item)}>
                ثبت مقدار
              </ScopeAction>
            </div>
          </div>
        </Card>
      )}
      <Card>
        <ListView query={q} items={c?.lines} empty={{ title: "هنوز کالایی شمارش نشده است" }}>
          {(lines) => (
            <WindowedTable
              rows={lines}
              rowKey={(l) => l.id}
              head={
                <TableHead columns={["کالا", "شمارش", "سیستم", "اختلاف"]} />
              }
              renderRow={(l, _i, rowProps) => {
                const d = countDifference(l.counted, l.systemQty);
                return (
                  <tr {...rowProps}>
                    <Td>{l.item?.name ?? ""}</Td>
                    <Td>{formatQty(l.counted)}</Td>
                    <Td>{formatQty(l.systemQty)}</Td>
                    <Td className={d > 0n ? "text-green-700 dark:text-green-400" : d < 0n ? "text-red-600 dark:text-red-400" : undefined}>
                      {d === 0n ? "—" : formatQty(d)}
                    </Td>
                  </tr>
                );
              }}
            />
          )}
        </ListView>
        {open && (
          <div className="mt-3 flex gap-2">
            <ScopeAction notice={false} variant="outline" loading={busy === "zero"} disabled={busy !== null || scanning} onClick={() => close(true)}>
              بستن و صفر کردن شمارش‌نشده‌ها
            </ScopeAction>
            <ScopeAction loading={busy === "keep"} disabled={busy !== null || scanning} onClick={() => close(false)}>
              بستن و صدور سند تعدیل
            </ScopeAction>
          </div>
        )}
      </Card>
    </div>
  );
}

"use client";

import { useState } from "react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { useSession } from "@/frame/session";
import {
  Button,
  Check,
  DateInput,
  Field,
  Input,
  ListPage,
  Money,
  Select,
  StatusBadge,
  TableHead,
  Td,
  WindowedTable,
  jalaliText,
  lazyPiece,
  useHotkey,
  useListQuery,
} from "@/frame/ui";
import { INVOICE_STATUS, INVOICE_TYPE_LABELS, writePermission, type InvoiceStatus, type InvoiceType } from "@/shared/vocabulary";
import { invoicesList, type InvoiceListPage, type InvoiceListRow } from "./queries";

export type { InvoiceListPage, InvoiceListRow } from "./queries";

// The purchase lists' photo reader comes with them only: it draws nothing
// until the service's assistant says it can read invoices.
const PhotoInvoice = lazyPiece(() => import("./PhotoInvoice").then((m) => m.PhotoInvoice), null);

const WITH_UNPAID: ReadonlySet<InvoiceType> = new Set(["sale", "purchase"]);

/** What is still to be settled on a registered sale or purchase; null for any other row. */
export function rowRemaining(row: InvoiceListRow): bigint | null {
  if (row.status !== "final" || !WITH_UNPAID.has(row.type)) return null;
  const left = serviceRialOrZero(row.total) - serviceRialOrZero(row.paidAmount);
  return left > 0n ? left : null;
}

/** The documents of one type, 50 a page, with filters and the sums of all matching documents. */
export function DocumentList({ type, title }: { type: InvoiceType; title: string }) {
  const router = useRouter();
  const { can } = useSession();
  const writable = can(writePermission(type));
  const [status, setStatus] = useState("");
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [unpaid, setUnpaid] = useState(false);
  const newHref = `/invoice?type=${type}`;
  // "Nothing found" only answers a search or a filter; an empty book says what to do.
  const filtered = search.trim() !== "" || status !== "" || from !== null || to !== null || unpaid;

  const list = useListQuery({
    ...invoicesList(type),
    filters: { type, status, from, to, search, unpaid: unpaid ? true : undefined },
  });
  const sums = list.query.data as Partial<InvoiceListPage> | undefined;
  const sumTotal = serviceRialOrZero(sums?.sumTotal);
  const sumPaid = serviceRialOrZero(sums?.sumPaid);

  useHotkey("Alt+N", () => router.push(newHref), writable);

  return (
    <ListPage
      title={title}
      actions={
        writable && (
          <Button shortcut="Alt+N" data-tour="invoice-new" onClick={() => router.push(newHref)}>
            {INVOICE_TYPE_LABELS[type] + " جدید"}
          </Button>
        )
      }
      intro={type === "purchase" ? <PhotoInvoice /> : null}
      toolbar={
        <>
          <Field label="شماره">
            <Input inputMode="numeric" value={search} onChange={(e) => setSearch(e.target.value)} />
          </Field>
          <Field label="وضعیت">
            <Select value={status} onChange={(e) => setStatus(e.target.value)}>
              <option value="">همه</option>
              {Object.entries(INVOICE_STATUS).map(([value, s]) => (
                <option key={value} value={value}>
                  {s.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="از تاریخ">
            <DateInput value={from} onValueChange={setFrom} />
          </Field>
          <Field label="تا تاریخ">
            <DateInput value={to} onValueChange={setTo} />
          </Field>
          {WITH_UNPAID.has(type) && (
            <Check label="فقط تسویه‌نشده" className="flex h-11 items-center gap-2 text-sm" checked={unpaid} onCheckedChange={setUnpaid} />
          )}
        </>
      }
      list={list}
      empty={
        filtered
          ? { title: "موردی یافت نشد" }
          : {
              title: `هنوز ${INVOICE_TYPE_LABELS[type]} ثبت نشده است`,
              action: writable ? <Button onClick={() => router.push(newHref)}>{INVOICE_TYPE_LABELS[type] + " جدید"}</Button> : undefined,
            }
      }
    >
      {(rows) => (
        <WindowedTable
          rows={rows}
          rowKey={(r) => r.id}
          head={<TableHead columns={["شماره", "تاریخ", "طرف حساب", "وضعیت", "مبلغ", "مانده"]} />}
          renderRow={(r, _i, rowProps) => {
            const left = rowRemaining(r);
            return (
              <tr {...rowProps}>
                <Td>
                  <Link className="text-[var(--kelvaro-primary-text)] underline" href={`/invoice?id=${r.id}`}>
                    {toPersianDigits(r.number)}
                  </Link>
                </Td>
                <Td>{jalaliText(r.date)}</Td>
                <Td>{r.personName || "—"}</Td>
                <Td>
                  <StatusBadge map={INVOICE_STATUS} value={r.status} />
                </Td>
                <Td>
                  <Money value={r.total} />
                </Td>
                <Td data-cell="remaining">{left === null ? "—" : <Money value={left} className="text-red-600 dark:text-red-400" />}</Td>
              </tr>
            );
          }}
          foot={
            <tfoot>
              <tr className="font-bold">
                <Td colSpan={4}>جمع ثبت‌شده‌ها</Td>
                <Td>
                  <Money value={sumTotal} />
                </Td>
                <Td>
                  <Money value={sumTotal - sumPaid} />
                </Td>
              </tr>
            </tfoot>
          }
        />
      )}
    </ListPage>
  );
}

"use client";

import { useState } from "react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  DateInput,
  Field,
  ListPage,
  Money,
  Select,
  StatusBadge,
  Td,
  Th,
  WindowedTable,
  jalaliText,
  useHotkey,
  useListQuery,
  useToast,
  useBusyAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { VOUCHER_KIND_LABELS, VOUCHER_STATUS, type VoucherRow } from "@/shared/account-lookups";
import { voucherHref } from "./links";
import { voucherKeys, vouchersList } from "./queries";

const NEW_VOUCHER = "/accounting/voucher";

/** The vouchers of the selected fiscal year, with batch finalisation. */
export function VoucherListPage() {
  const { fiscalYearId, can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const router = useRouter();
  const [status, setStatus] = useState("");
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const { busy, run } = useBusyAction();

  const list = useListQuery({
    ...vouchersList(fiscalYearId),
    filters: { fiscalYearId, status, from, to },
    enabled: Boolean(fiscalYearId),
  });

  const canCreate = can("accounting.voucher.create");
  useHotkey("Alt+N", () => router.push(NEW_VOUCHER), canCreate);

  const toggle = (id: string, on: boolean) =>
    setSelected((s) => {
      const next = new Set(s);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });

  const finalize = () =>
    run("finalize", async () => {
      const answer = await apiRequest<{ finalized: number }>("/accounting/vouchers/finalize", {
        method: "POST",
        body: { ids: [...selected] },
      });
      toast(`${toPersianDigits(answer.finalized)} سند قطعی شد`, "success");
      setSelected(new Set());
      await qc.invalidateQueries({ queryKey: voucherKeys.lists });
    });

  return (
    <ListPage
      title="اسناد حسابداری"
      actions={
        <>
          {selected.size > 0 && can("accounting.voucher.finalize") && (
            <Button variant="outline" loading={busy === "finalize"} onClick={() => void finalize()}>
              {`قطعی کردن ${toPersianDigits(selected.size)} سند`}
            </Button>
          )}
          {canCreate && (
            <Button shortcut="Alt+N" data-tour="voucher-new" onClick={() => router.push(NEW_VOUCHER)}>
              سند جدید
            </Button>
          )}
        </>
      }
      toolbar={
        <>
          <Field label="وضعیت">
            <Select value={status} onChange={(e) => setStatus(e.target.value)}>
              <option value="">همه وضعیت‌ها</option>
              {Object.entries(VOUCHER_STATUS).map(([value, s]) => (
                <option key={value} value={value}>
                  {s.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="از تاریخ">
            <DateInput value={from} onValueChange={setFrom} placeholder="از تاریخ" />
          </Field>
          <Field label="تا تاریخ">
            <DateInput value={to} onValueChange={setTo} placeholder="تا تاریخ" />
          </Field>
        </>
      }
      list={fiscalYearId ? list : { query: list.query, items: [] }}
      empty={{
        title: "سندی ثبت نشده است",
        description: "اسناد خودکار فروش، خرید و خزانه هم اینجا نمایش داده می‌شوند.",
        action: canCreate ? { label: "سند جدید", onClick: () => router.push(NEW_VOUCHER), shortcut: "Alt+N" } : undefined,
      }}
    >
      {(rows) => (
        <WindowedTable
          rows={rows}
          rowKey={(row) => row.id}
          head={
            <thead>
              <tr>
                <Th className="w-10" />
                <Th>شماره</Th>
                <Th>تاریخ</Th>
                <Th>شرح</Th>
                <Th>نوع</Th>
                <Th>وضعیت</Th>
                <Th className="text-left">مبلغ (ریال)</Th>
              </tr>
            </thead>
          }
          renderRow={(row, _i, rowProps) => (
            <tr {...rowProps}>
              <Td>
                {row.status !== "final" && (
                  <input
                    type="checkbox"
                    aria-label={`انتخاب سند ${toPersianDigits(row.number)}`}
                    checked={selected.has(row.id)}
                    onChange={(e) => toggle(row.id, e.target.checked)}
                  />
                )}
              </Td>
              <Td>
                <Link href={voucherHref(row.id)} className="text-[var(--kelvaro-primary-text)] hover:underline">
                  {toPersianDigits(row.number)}
                </Link>
              </Td>
              <Td>{jalaliText(row.date)}</Td>
              <Td className="max-w-xs truncate">{row.description || "—"}</Td>
              <Td>{VOUCHER_KIND_LABELS[row.kind as keyof typeof VOUCHER_KIND_LABELS] ?? row.kind}</Td>
              <Td>
                <StatusBadge map={VOUCHER_STATUS} value={row.status} />
              </Td>
              <Td className="text-left">
                <Money value={row.totalDebit} />
              </Td>
            </tr>
          )}
        />
      )}
    </ListPage>
  );
}

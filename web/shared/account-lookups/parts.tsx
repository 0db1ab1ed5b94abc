"use client";

import type { ReactNode } from "react";
import Link from "next/link";
import { Badge, Button, DateInput, Field, RecordView, useBusyAction, type RecordQuery } from "@/frame/ui";

/** @deprecated Use `useBusyAction` from "@/frame/ui" (the same `run(key, action)`, resolving whether it went through). */
export const useAction = useBusyAction;

/** What a report body needs of its query. */
export type ReportQuery<T> = RecordQuery<T>;

/**
 * The states of a report: the error with a retry, loading, `idle` while
 * nothing is asked (no fiscal year yet), or the report — the kit's `RecordView`.
 */
export const ReportBody = RecordView;

/** The "از تاریخ" and "تا تاریخ" fields of a report's range. */
export function DateRangeFields({
  from,
  to,
  onFrom,
  onTo,
  fromLabel = "از تاریخ",
}: {
  from: string | null;
  to: string | null;
  onFrom: (v: string | null) => void;
  onTo: (v: string | null) => void;
  fromLabel?: string;
}) {
  return (
    <>
      <Field label={fromLabel}>
        <DateInput value={from} onValueChange={onFrom} />
      </Field>
      <Field label="تا تاریخ">
        <DateInput value={to} onValueChange={onTo} />
      </Field>
    </>
  );
}

/** Status of a posted record the service may reverse: green "ثبت‌شده" for "final", else "برگشت‌خورده". */
export function PostedBadge({ status }: { status: string }) {
  return status === "final" ? <Badge tone="green">ثبت‌شده</Badge> : <Badge>برگشت‌خورده</Badge>;
}

/** The link to a record's voucher, and its "برگشت" button when it may be reversed. */
export function PostedActions({
  voucherHref,
  reversible,
  busy,
  onReverse,
}: {
  voucherHref: string | null;
  reversible: boolean;
  busy: boolean;
  onReverse: () => void;
}) {
  return (
    <div className="flex items-center gap-2">
      {voucherHref && (
        <Link href={voucherHref} className="text-[var(--kelvaro-primary-text)] hover:underline">
          سند
        </Link>
      )}
      {reversible && (
        <Button size="sm" variant="outline" loading={busy} onClick={onReverse}>
          برگشت
        </Button>
      )}
    </div>
  );
}

"use client";

import { Button, SaveAction, ScopeAction } from "@/frame/ui";
import type { VoucherPermissions } from "./model";
import type { Totals } from "./VoucherLinesTable";
import type { VoucherWrites } from "./useVoucherWrites";

export const SAVE_FIRST = "برای قطعی کردن، ابتدا تغییرات را ذخیره کنید";

/** Delete, reverse, save as a draft, save temporary, finalize: each shown when the voucher and the user allow it. */
export function VoucherActions({
  allowed,
  writes,
  dirty,
  totals,
}: {
  allowed: VoucherPermissions;
  writes: VoucherWrites;
  dirty: boolean;
  totals: Totals;
}) {
  const { busy } = writes;
  return (
    <div className="mt-4 flex flex-wrap items-center justify-end gap-2">
      {allowed.canDelete && (
        <Button variant="danger" loading={busy === "delete"} onClick={writes.remove}>
          حذف
        </Button>
      )}
      {allowed.canReverse && (
        <Button variant="outline" loading={busy === "reverse"} onClick={writes.reverse}>
          صدور سند معکوس
        </Button>
      )}
      {allowed.editable && (
        <ScopeAction variant="secondary" loading={busy === "draft"} onClick={() => writes.save("draft")} notice={false}>
          ذخیره پیش‌نویس
        </ScopeAction>
      )}
      {allowed.editable && (
        <SaveAction
          loading={busy === "temporary"}
          disabled={totals.difference !== 0n || totals.debit === 0n}
          // The key saves temporary whether or not the voucher balances: the service keeps or refuses it.
          keyDisabled={false}
          onClick={() => writes.save("temporary")}
        >
          ثبت موقت
        </SaveAction>
      )}
      {allowed.canFinalize && (
        <>
          {dirty && <span className="text-xs text-amber-700 dark:text-amber-400">{SAVE_FIRST}</span>}
          <Button
            variant="outline"
            loading={busy === "finalize"}
            disabled={dirty}
            title={dirty ? SAVE_FIRST : undefined}
            onClick={() => void writes.finalize()}
          >
            قطعی کردن
          </Button>
        </>
      )}
    </div>
  );
}

"use client";

import { useMemo, type ReactNode } from "react";
import { Plus } from "lucide-react";
import type { RialAmount } from "@/framework/value";
import { Button, FormDialog, useHotkey, useRefusalScope } from "@/frame/ui";
import { TreasuryFailure, useTreasuryAccounts } from "@/shared/treasury";
import { CREDIT_NEEDS_CUSTOMER, otherMethodLine, type InstallmentPlan, type PaymentLine, type SettlementDefaults } from "./payments";
import { useSettlementLines } from "./useSettlementLines";
import { SettlementFigures } from "./SettlementFigures";
import { PaymentLineRow, type LinePlaces } from "./PaymentLineRow";
import { InstallmentPlanBox } from "./InstallmentPlanBox";

export interface SettlementDialogProps {
  open: boolean;
  /** The amount to settle. */
  total: RialAmount;
  /** Whether part of the total may stay unpaid on the customer's account. */
  allowCredit: boolean;
  /** Whether the unpaid rest may be split into instalments (default true); callers that send no plan turn it off. */
  allowInstallments?: boolean;
  title?: ReactNode;
  /** Shows the confirm button as loading. */
  busy?: boolean;
  onClose: () => void;
  /** The lines, and the plan only when one was chosen. The caller closes the dialog when done. */
  onConfirm: (lines: PaymentLine[], plan?: InstallmentPlan) => void;
}

export { CREDIT_NEEDS_CUSTOMER };

/**
 * Splits an amount over payment lines and hands them to the caller; posts
 * nothing itself. The lines start over (one cash line of the whole total on
 * the default cash box) whenever the dialog opens, the total changes or the
 * default cash box becomes another one; a list reloaded in the background with
 * the same boxes leaves what the user typed alone.
 */
export function SettlementDialog({
  open,
  total,
  allowCredit,
  allowInstallments = true,
  title = "تسویه",
  busy = false,
  onClose,
  onConfirm,
}: SettlementDialogProps) {
  const accounts = useTreasuryAccounts();
  const boxes = useMemo(() => accounts.boxes.filter((b) => b.isActive), [accounts.boxes]);
  const terminals = useMemo(() => accounts.pos.filter((p) => p.isActive), [accounts.pos]);
  const banks = useMemo(() => accounts.banks.filter((b) => b.isActive), [accounts.banks]);
  const places: LinePlaces = { boxes, terminals, banks };
  const defaults: SettlementDefaults = {
    cashBoxId: boxes[0]?.id,
    posTerminalId: terminals[0]?.id,
    bankAccountId: banks[0]?.id,
  };

  const settlement = useSettlementLines({ open, total, allowCredit, allowInstallments, defaults });
  const { rows, setRows, plan, setPlan, focusId, lines, sums, count, planAllowed, confirmable, lacking, reason, updateLine, addRows } = settlement;

  const confirm = () => {
    if (!open || busy || !confirmable) return;
    const chosen = settlement.chosenPlan();
    if (chosen) onConfirm(lines, chosen);
    else onConfirm(lines);
  };

  // The dialog's refusal scope, read here too: F9 does not pay with an amount the dialog refused.
  const refusals = useRefusalScope();
  useHotkey("F9", refusals.guard(confirm), open);

  return (
    <FormDialog
      wide
      open={open}
      onClose={onClose}
      title={title}
      refusals={refusals}
      submitLabel="ثبت نهایی"
      submitShortcut="F9"
      submitDisabled={!confirmable}
      missing={lacking}
      submitDisabledReason={reason}
      busy={busy}
      successMessage={null}
      onSubmit={() => {
        // The owner sends the lines, says how it went and closes.
        confirm();
        return false;
      }}
    >
      <div className="flex flex-col gap-4">
        {/* Without its boxes, terminals or accounts a line cannot be completed: say why. */}
        <TreasuryFailure accounts={accounts} />
        <SettlementFigures total={total} sums={sums} />

        {rows.map(({ id, line }) => (
          <PaymentLineRow
            key={id}
            line={line}
            places={places}
            defaults={defaults}
            autoFocus={id === focusId}
            onChange={(change) => updateLine(id, change)}
            onRemove={rows.length > 1 ? () => settlement.removeRow(id) : undefined}
          />
        ))}

        <div className="flex flex-wrap gap-2">
          <Button variant="outline" size="sm" onClick={() => addRows([otherMethodLine(total, lines, defaults)], false)}>
            <Plus className="h-4 w-4" aria-hidden /> روش دیگر
          </Button>
          {rows.length === 1 && rows[0].line.method === "cash" && (
            <Button
              variant="outline"
              size="sm"
              onClick={() => addRows([{ method: "pos", amount: total, posTerminalId: defaults.posTerminalId }], true)}
            >
              همه با کارت‌خوان
            </Button>
          )}
          {allowCredit && (
            <Button variant="outline" size="sm" onClick={() => setRows([])}>
              همه نسیه
            </Button>
          )}
        </div>

        {planAllowed && <InstallmentPlanBox plan={plan} count={count} onChange={setPlan} />}

        {sums.remaining > 0n && !allowCredit && <p className="text-sm text-red-600 dark:text-red-400">{CREDIT_NEEDS_CUSTOMER}</p>}
      </div>
    </FormDialog>
  );
}

"use client";

import { useRef, useState } from "react";
import type { RialAmount } from "@/framework/value";
import { canConfirmSettlement, initialLines, planToSend, settlementSums, type InstallmentPlan, type PaymentLine, type SettlementDefaults } from "./payments";
import { readCount, type PlanDraft } from "./InstallmentPlanBox";

interface Row {
  id: number;
  line: PaymentLine;
}

/** The boxes a line of the settlement still lacks, by their labels. */
function lineGaps(line: PaymentLine): string[] {
  const gaps: string[] = [];
  if (line.amount <= 0n) gaps.push("مبلغ");
  if (line.method === "cash" && !line.cashBoxId) gaps.push("صندوق");
  if (line.method === "pos" && !line.posTerminalId) gaps.push("کارت‌خوان");
  if ((line.method === "card" || line.method === "transfer") && !line.bankAccountId) gaps.push("حساب بانکی");
  if (line.method === "cheque" && !line.cheque?.number) gaps.push("شماره چک");
  if (line.method === "cheque" && !line.cheque?.dueDate) gaps.push("سررسید");
  return gaps;
}

/**
 * The settlement's lines and instalment plan as typed, with what they come to:
 * the sums, whether they may be confirmed and, when not, what is missing and
 * why. The lines start over (one cash line of the whole total on the default
 * cash box) whenever the dialog opens, the total changes or the default cash
 * box becomes another one.
 */
export function useSettlementLines({
  open,
  total,
  allowCredit,
  allowInstallments,
  defaults,
}: {
  open: boolean;
  total: RialAmount;
  allowCredit: boolean;
  allowInstallments: boolean;
  defaults: SettlementDefaults;
}) {
  const nextId = useRef(1);
  const makeRows = (lines: PaymentLine[]): Row[] => lines.map((line) => ({ id: nextId.current++, line }));

  const [rows, setRows] = useState<Row[]>([]);
  const [plan, setPlan] = useState<PlanDraft | null>(null);
  const [focusId, setFocusId] = useState<number | null>(null);

  // Start over on opening, on a new total and on another default box; the
  // ids, not the list objects, decide, so a background refetch changes nothing.
  const resetWhen = open ? `${total}|${defaults.cashBoxId ?? ""}` : null;
  const [resetFor, setResetFor] = useState<string | null>(null);
  if (resetFor !== resetWhen) {
    setResetFor(resetWhen);
    if (resetWhen !== null) {
      const fresh = makeRows(initialLines(total, defaults));
      setRows(fresh);
      setPlan(null);
      setFocusId(fresh[0]?.id ?? null);
    }
  }

  const lines = rows.map((r) => r.line);
  const sums = settlementSums(total, lines);
  const count = plan ? readCount(plan.countText) : null;
  const planAllowed = allowCredit && allowInstallments && sums.remaining > 0n;
  const countRefused = planAllowed && count !== null && "error" in count;
  const confirmable = canConfirmSettlement(total, lines, allowCredit) && !countRefused;
  // What a line still lacks, each box named once; then why the lines cannot be confirmed as they stand.
  const lacking = [...new Set(lines.flatMap(lineGaps))];
  const reason = confirmable
    ? undefined
    : sums.change > sums.cash
      ? "بیش از مبلغ فقط نقد پذیرفته است؛ مبلغ ردیف‌ها را اصلاح کنید"
      : sums.remaining > 0n && !allowCredit
        ? "مانده را با روش دیگری پرداخت کنید"
        : countRefused
          ? { text: "تعداد قسط را اصلاح کنید", field: "تعداد قسط" }
          : undefined;

  const updateLine = (id: number, change: (line: PaymentLine) => PaymentLine) =>
    setRows((list) => list.map((r) => (r.id === id ? { ...r, line: change(r.line) } : r)));

  const addRows = (added: PaymentLine[], replace: boolean) => {
    const made = makeRows(added);
    setRows((list) => (replace ? made : [...list, ...made]));
    setFocusId(made[made.length - 1]?.id ?? null);
  };

  const removeRow = (id: number) => setRows((list) => list.filter((r) => r.id !== id));

  /** The plan to send with the lines: none when no plan was chosen or the caller sends none. */
  const chosenPlan = (): InstallmentPlan | undefined => {
    const draft = plan && count && "count" in count ? { count: count.count, firstDueDate: plan.firstDueDate } : null;
    return allowInstallments ? planToSend(draft, sums.remaining, allowCredit) : undefined;
  };

  return { rows, setRows, plan, setPlan, focusId, lines, sums, count, planAllowed, confirmable, lacking, reason, updateLine, addRows, removeRow, chosenPlan };
}

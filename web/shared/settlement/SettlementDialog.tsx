"use client";

import { useMemo, useRef, useState, type ReactNode } from "react";
import { Plus, Trash2 } from "lucide-react";
import { formatMoney, numberToWords, readTypedNumber, type IsoDate, type RialAmount } from "@/framework/value";
import { CodeInput, Button, DateInput, Dialog, ErrorState, Field, Input, MoneyInput, Select, cn, useHotkey, useRefusalScope, FormDialog } from "@/frame/ui";
import { bankAccountLabel, useTreasuryAccounts } from "@/shared/treasury";
import { PAYMENT_METHOD_LABELS } from "@/shared/vocabulary";
import {
  CREDIT_NEEDS_CUSTOMER,
  SETTLEMENT_METHODS,
  canConfirmSettlement,
  initialLines,
  otherMethodLine,
  planToSend,
  settlementSums,
  withMethod,
  type ChequeInfo,
  type InstallmentPlan,
  type PaymentLine,
  type SettlementDefaults,
  type SettlementMethod,
} from "./payments";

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

interface Row {
  id: number;
  line: PaymentLine;
}

interface PlanDraft {
  /** The count as typed. */
  countText: string;
  firstDueDate: IsoDate | null;
}

const DEFAULT_PLAN_COUNT = "3";
/** The instalment counts offered. */
const MIN_PLAN_COUNT = 1;
const MAX_PLAN_COUNT = 120;
const PLAN_COUNT_RANGE = "تعداد قسط باید بین ۱ و ۱۲۰ باشد";

const chequeOf = (line: PaymentLine): ChequeInfo => line.cheque ?? { number: "", dueDate: "" };

/** The count box: a whole number from 1 to 120; anything else, an empty box included, is refused. */
function readCount(text: string): { count: number } | { error: string } {
  const r = readTypedNumber(text, "count");
  if (!r.ok) return { error: r.error };
  if (r.value === null || r.value < BigInt(MIN_PLAN_COUNT) || r.value > BigInt(MAX_PLAN_COUNT)) return { error: PLAN_COUNT_RANGE };
  return { count: Number(r.value) };
}

/** The amount box of a line: clearing it gives 0 while the box stays empty. */
function LineAmount({ amount, onChange, autoFocus }: { amount: RialAmount; onChange: (v: RialAmount) => void; autoFocus: boolean }) {
  const [cleared, setCleared] = useState(false);
  return (
    <MoneyInput
      aria-label="مبلغ"
      autoFocus={autoFocus}
      data-autofocus={autoFocus || undefined}
      value={cleared && amount === 0n ? null : amount}
      onValueChange={(v) => {
        setCleared(v === null);
        onChange(v ?? 0n);
      }}
    />
  );
}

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
  const defaults: SettlementDefaults = {
    cashBoxId: boxes[0]?.id,
    posTerminalId: terminals[0]?.id,
    bankAccountId: banks[0]?.id,
  };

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
      setFocusId(fresh[0].id);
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

  const confirm = () => {
    if (!open || busy || !confirmable) return;
    const draft = plan && count && "count" in count ? { count: count.count, firstDueDate: plan.firstDueDate } : null;
    const chosen = allowInstallments ? planToSend(draft, sums.remaining, allowCredit) : undefined;
    if (chosen) onConfirm(lines, chosen);
    else onConfirm(lines);
  };

  // The dialog's refusal scope, read here too: F9 does not pay with an amount the dialog refused.
  const refusals = useRefusalScope();
  useHotkey("F9", refusals.guard(confirm), open);

  const third =
    sums.change > 0n
      ? { label: "باقی پول مشتری", value: sums.change, tone: "amber" as const }
      : sums.remaining > 0n
        ? { label: "نسیه", value: sums.remaining, tone: "red" as const }
        : { label: "باقیمانده", value: 0n, tone: "neutral" as const };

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
        {accounts.error != null && <ErrorState error={accounts.error} onRetry={() => void accounts.retry()} />}
        <div className="grid grid-cols-3 gap-2">
          <SumBox label="مبلغ قابل پرداخت" value={total} tone="neutral" />
          <SumBox label="پرداختی" value={sums.paid} tone="neutral" />
          <SumBox label={third.label} value={third.value} tone={third.tone} />
        </div>
        <p className="text-sm text-gray-500 dark:text-gray-400">{numberToWords(total) + " ریال"}</p>

        {rows.map(({ id, line }) => (
          <div key={id} className="grid grid-cols-1 gap-2 rounded-lg border border-gray-200 p-3 sm:grid-cols-4 dark:border-gray-700">
            <Field label="روش">
              <Select
                value={line.method}
                onChange={(e) => updateLine(id, (l) => withMethod(l, e.target.value as SettlementMethod, defaults))}
              >
                {SETTLEMENT_METHODS.map((m) => (
                  <option key={m} value={m}>
                    {PAYMENT_METHOD_LABELS[m]}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="مبلغ">
              <LineAmount
                amount={line.amount}
                autoFocus={id === focusId}
                onChange={(amount) => updateLine(id, (l) => ({ ...l, amount }))}
              />
            </Field>
            {line.method === "cash" && (
              <Field label="صندوق">
                <Select value={line.cashBoxId ?? ""} onChange={(e) => updateLine(id, (l) => ({ ...l, cashBoxId: e.target.value || undefined }))}>
                  <option value="">—</option>
                  {boxes.map((b) => (
                    <option key={b.id} value={b.id}>
                      {b.name}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
            {line.method === "pos" && (
              <Field label="کارت‌خوان">
                <Select
                  value={line.posTerminalId ?? ""}
                  onChange={(e) => updateLine(id, (l) => ({ ...l, posTerminalId: e.target.value || undefined }))}
                >
                  <option value="">—</option>
                  {terminals.map((p) => (
                    <option key={p.id} value={p.id}>
                      {p.name}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
            {(line.method === "card" || line.method === "transfer") && (
              <Field label="حساب بانکی">
                <Select
                  value={line.bankAccountId ?? ""}
                  onChange={(e) => updateLine(id, (l) => ({ ...l, bankAccountId: e.target.value || undefined }))}
                >
                  <option value="">—</option>
                  {banks.map((b) => (
                    <option key={b.id} value={b.id}>
                      {bankAccountLabel(b)}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
            {(line.method === "pos" || line.method === "card" || line.method === "transfer") && (
              <Field label="شماره پیگیری">
                <CodeInput value={line.reference ?? ""} onChange={(e) => updateLine(id, (l) => ({ ...l, reference: e.target.value }))} />
              </Field>
            )}
            {line.method === "cheque" && (
              <>
                <Field label="شماره چک">
                  <CodeInput
                    value={line.cheque?.number ?? ""}
                    onChange={(e) => updateLine(id, (l) => ({ ...l, cheque: { ...chequeOf(l), number: e.target.value } }))}
                  />
                </Field>
                <Field label="سررسید">
                  <DateInput
                    value={line.cheque?.dueDate || null}
                    onValueChange={(d) => updateLine(id, (l) => ({ ...l, cheque: { ...chequeOf(l), dueDate: d ?? "" } }))}
                  />
                </Field>
                <Field label="بانک">
                  <Input
                    value={line.cheque?.bankName ?? ""}
                    onChange={(e) => updateLine(id, (l) => ({ ...l, cheque: { ...chequeOf(l), bankName: e.target.value } }))}
                  />
                </Field>
                <Field label="شناسه صیادی">
                  <CodeInput
                    inputMode="numeric"
                    maxLength={16}
                    value={line.cheque?.sayadId ?? ""}
                    onChange={(e) => updateLine(id, (l) => ({ ...l, cheque: { ...chequeOf(l), sayadId: e.target.value } }))}
                  />
                </Field>
              </>
            )}
            {rows.length > 1 && (
              <div className="flex items-end sm:col-span-4">
                <Button variant="ghost" size="sm" onClick={() => setRows((list) => list.filter((r) => r.id !== id))}>
                  <Trash2 className="h-4 w-4" aria-hidden /> حذف
                </Button>
              </div>
            )}
          </div>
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

        {planAllowed && (
          <div className="flex flex-col gap-2 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
            <label className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={plan !== null}
                onChange={(e) => setPlan(e.target.checked ? { countText: DEFAULT_PLAN_COUNT, firstDueDate: null } : null)}
              />
              تقسیط مانده نسیه
            </label>
            {plan && (
              <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
                <Field label="تعداد قسط" error={count && "error" in count ? count.error : undefined}>
                  <Input
                    inputMode="numeric"
                    dir="ltr"
                    value={plan.countText}
                    onChange={(e) => setPlan({ ...plan, countText: e.target.value })}
                  />
                </Field>
                <Field label="سررسید اولین قسط">
                  <DateInput value={plan.firstDueDate} onValueChange={(d) => setPlan({ ...plan, firstDueDate: d })} />
                </Field>
              </div>
            )}
          </div>
        )}

        {sums.remaining > 0n && !allowCredit && <p className="text-sm text-red-600 dark:text-red-400">{CREDIT_NEEDS_CUSTOMER}</p>}
      </div>
    </FormDialog>
  );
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

function SumBox({ label, value, tone }: { label: string; value: RialAmount; tone: "neutral" | "amber" | "red" }) {
  return (
    <div
      className={cn(
        "flex flex-col gap-1 rounded-lg border p-3 text-center",
        tone === "amber" && "border-amber-300 bg-amber-50 text-amber-800 dark:bg-amber-900/30 dark:text-amber-200",
        tone === "red" && "border-red-300 bg-red-50 text-red-700 dark:bg-red-900/30 dark:text-red-200",
        tone === "neutral" && "border-gray-200 dark:border-gray-700",
      )}
    >
      <span className="text-xs">{label}</span>
      <span className="text-lg font-bold" dir="ltr">
        {formatMoney(value)}
      </span>
    </div>
  );
}

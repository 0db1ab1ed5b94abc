"use client";

import { useMemo, useRef, useState, type ReactNode } from "react";
import { Plus, Trash2 } from "lucide-react";
import { formatMoney, numberToWords, readTypedNumber, type IsoDate, type RialAmount } from "@/framework/value";
import { Check, CodeInput, Button, DateInput, Field, Input, MoneyInput, Select, cn, useHotkey, useRefusalScope, FormDialog } from "@/frame/ui";
import { TreasuryFailure, bankAccountLabel, useTreasuryAccounts, type BankAccount, type CashBox, type PosTerminal } from "@/shared/treasury";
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
  type SettlementSums,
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
  const places: LinePlaces = { boxes, terminals, banks };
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
            onRemove={rows.length > 1 ? () => setRows((list) => list.filter((r) => r.id !== id)) : undefined}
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

/** The amount to settle, what is paid, and the change, credit or rest; the amount in words under them. */
function SettlementFigures({ total, sums }: { total: RialAmount; sums: SettlementSums }) {
  const third =
    sums.change > 0n
      ? { label: "باقی پول مشتری", value: sums.change, tone: "amber" as const }
      : sums.remaining > 0n
        ? { label: "نسیه", value: sums.remaining, tone: "red" as const }
        : { label: "باقیمانده", value: 0n, tone: "neutral" as const };
  return (
    <>
      <div className="grid grid-cols-3 gap-2">
        <SumBox label="مبلغ قابل پرداخت" value={total} tone="neutral" />
        <SumBox label="پرداختی" value={sums.paid} tone="neutral" />
        <SumBox label={third.label} value={third.value} tone={third.tone} />
      </div>
      <p className="text-sm text-gray-500 dark:text-gray-400">{numberToWords(total) + " ریال"}</p>
    </>
  );
}

/** The active places a line may name: cash boxes, card readers, bank accounts. */
interface LinePlaces {
  boxes: CashBox[];
  terminals: PosTerminal[];
  banks: BankAccount[];
}

type LineChange = (change: (line: PaymentLine) => PaymentLine) => void;

/** One payment line: its method and amount, the place it goes to, and a method's own boxes (a reference, a cheque). */
function PaymentLineRow({
  line,
  places,
  defaults,
  autoFocus,
  onChange,
  onRemove,
}: {
  line: PaymentLine;
  places: LinePlaces;
  defaults: SettlementDefaults;
  autoFocus: boolean;
  onChange: LineChange;
  /** Absent for the only line. */
  onRemove?: () => void;
}) {
  return (
    <div className="grid grid-cols-1 gap-2 rounded-lg border border-gray-200 p-3 sm:grid-cols-4 dark:border-gray-700">
      <Field label="روش">
        <Select value={line.method} onChange={(e) => onChange((l) => withMethod(l, e.target.value as SettlementMethod, defaults))}>
          {SETTLEMENT_METHODS.map((m) => (
            <option key={m} value={m}>
              {PAYMENT_METHOD_LABELS[m]}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="مبلغ">
        <LineAmount amount={line.amount} autoFocus={autoFocus} onChange={(amount) => onChange((l) => ({ ...l, amount }))} />
      </Field>
      <LinePlace line={line} places={places} onChange={onChange} />
      {(line.method === "pos" || line.method === "card" || line.method === "transfer") && (
        <Field label="شماره پیگیری">
          <CodeInput value={line.reference ?? ""} onChange={(e) => onChange((l) => ({ ...l, reference: e.target.value }))} />
        </Field>
      )}
      {line.method === "cheque" && <ChequeFields line={line} onChange={onChange} />}
      {onRemove && (
        <div className="flex items-end sm:col-span-4">
          <Button variant="ghost" size="sm" onClick={onRemove}>
            <Trash2 className="h-4 w-4" aria-hidden /> حذف
          </Button>
        </div>
      )}
    </div>
  );
}

/** Where a line's money goes: the cash box, the card reader or the bank account its method takes; nothing for a cheque. */
function LinePlace({ line, places, onChange }: { line: PaymentLine; places: LinePlaces; onChange: LineChange }) {
  if (line.method === "cash") {
    return (
      <Field label="صندوق">
        <Select value={line.cashBoxId ?? ""} onChange={(e) => onChange((l) => ({ ...l, cashBoxId: e.target.value || undefined }))}>
          <option value="">—</option>
          {places.boxes.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  if (line.method === "pos") {
    return (
      <Field label="کارت‌خوان">
        <Select
          value={line.posTerminalId ?? ""}
          onChange={(e) => onChange((l) => ({ ...l, posTerminalId: e.target.value || undefined }))}
        >
          <option value="">—</option>
          {places.terminals.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  if (line.method === "card" || line.method === "transfer") {
    return (
      <Field label="حساب بانکی">
        <Select
          value={line.bankAccountId ?? ""}
          onChange={(e) => onChange((l) => ({ ...l, bankAccountId: e.target.value || undefined }))}
        >
          <option value="">—</option>
          {places.banks.map((b) => (
            <option key={b.id} value={b.id}>
              {bankAccountLabel(b)}
            </option>
          ))}
        </Select>
      </Field>
    );
  }
  return null;
}

/** A cheque line's number, due date, bank and Sayad id. */
function ChequeFields({ line, onChange }: { line: PaymentLine; onChange: LineChange }) {
  const setCheque = (patch: Partial<ChequeInfo>) => onChange((l) => ({ ...l, cheque: { ...chequeOf(l), ...patch } }));
  return (
    <>
      <Field label="شماره چک">
        <CodeInput value={line.cheque?.number ?? ""} onChange={(e) => setCheque({ number: e.target.value })} />
      </Field>
      <Field label="سررسید">
        <DateInput value={line.cheque?.dueDate || null} onValueChange={(d) => setCheque({ dueDate: d ?? "" })} />
      </Field>
      <Field label="بانک">
        <Input value={line.cheque?.bankName ?? ""} onChange={(e) => setCheque({ bankName: e.target.value })} />
      </Field>
      <Field label="شناسه صیادی">
        <CodeInput inputMode="numeric" maxLength={16} value={line.cheque?.sayadId ?? ""} onChange={(e) => setCheque({ sayadId: e.target.value })} />
      </Field>
    </>
  );
}

/** Splitting the unpaid rest into instalments: the choice, then the count and the first due date. */
function InstallmentPlanBox({
  plan,
  count,
  onChange,
}: {
  plan: PlanDraft | null;
  count: ReturnType<typeof readCount> | null;
  onChange: (plan: PlanDraft | null) => void;
}) {
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
      <Check
        label="تقسیط مانده نسیه"
        checked={plan !== null}
        onCheckedChange={(on) => onChange(on ? { countText: DEFAULT_PLAN_COUNT, firstDueDate: null } : null)}
      />
      {plan && (
        <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
          <Field label="تعداد قسط" error={count && "error" in count ? count.error : undefined}>
            <Input inputMode="numeric" dir="ltr" value={plan.countText} onChange={(e) => onChange({ ...plan, countText: e.target.value })} />
          </Field>
          <Field label="سررسید اولین قسط">
            <DateInput value={plan.firstDueDate} onValueChange={(d) => onChange({ ...plan, firstDueDate: d })} />
          </Field>
        </div>
      )}
    </div>
  );
}

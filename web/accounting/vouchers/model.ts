import { fxToRial, type FxAmount } from "@/framework/sales";
import { readTypedNumber } from "@/framework/value";
import type { Account, Currency, FxAmountWire, Voucher, VoucherLine, VoucherStatus } from "@/shared/account-lookups";
import type { Permission } from "@/frame/session";

/** One line while it is edited. */
export interface VoucherLineDraft {
  /** Identity of the row on screen; never sent. */
  key: number;
  accountId: string | null;
  detailId: string | null;
  debit: bigint | null;
  credit: bigint | null;
  description: string;
  costCenterId: string | null;
  projectId: string | null;
  currency: string | null;
  /** The foreign amount as typed. */
  fx: string;
  fxRate: bigint | null;
}

export interface VoucherSaveRequest {
  date: string;
  description: string;
  status: Extract<VoucherStatus, "draft" | "temporary">;
  lines: VoucherLine[];
}

let lastKey = 0;

/** A row key from the one running counter. */
export function nextLineKey(): number {
  lastKey += 1;
  return lastKey;
}

export function emptyLine(key = nextLineKey()): VoucherLineDraft {
  return {
    key,
    accountId: null,
    detailId: null,
    debit: null,
    credit: null,
    description: "",
    costCenterId: null,
    projectId: null,
    currency: null,
    fx: "",
    fxRate: null,
  };
}

/**
 * A foreign amount as typed, in hundredths, read as every currency box reads
 * it (Persian digits and "٫" folded; at most two fraction digits; no sign,
 * no grouping). Anything else ("12.345", "-3", "1,2") has no value.
 */
export function parseFxText(text: string): FxAmount | null {
  const read = readTypedNumber(text, "currency");
  return read.ok ? read.value : null;
}

/** The text of a stored foreign amount: whole units, then ".xx" when the hundredths are not zero. */
export function fxText(amount: FxAmount | null | undefined): string {
  if (amount === null || amount === undefined) return "";
  const sign = amount < 0n ? "-" : "";
  const size = amount < 0n ? -amount : amount;
  const rest = size % 100n;
  return sign + String(size / 100n) + (rest === 0n ? "" : "." + String(rest).padStart(2, "0"));
}

/**
 * The largest foreign amount, in hundredths, the service's JSON number carries
 * exactly; a larger one would reach it rounded, so it is refused on the line.
 */
const FX_WIRE_MAX = BigInt(Number.MAX_SAFE_INTEGER);

/** A foreign amount from the service (a whole number of hundredths); none when it is no exact whole number. */
export function fxFromWire(value: FxAmountWire | null | undefined): FxAmount | null {
  return typeof value === "number" && Number.isSafeInteger(value) ? BigInt(value) : null;
}

/** A foreign amount as the service takes it; only amounts within `FX_WIRE_MAX` reach here. */
function fxToWire(amount: FxAmount): FxAmountWire {
  return Number(amount);
}

const nonZero = (text: string | null | undefined): bigint | null => {
  const value = BigInt(text && /^-?\d+$/.test(text.trim()) ? text.trim() : "0");
  return value === 0n ? null : value;
};

export function draftOf(line: VoucherLine): VoucherLineDraft {
  return {
    key: nextLineKey(),
    accountId: line.accountId ?? null,
    detailId: line.detailId ?? null,
    debit: nonZero(line.debit),
    credit: nonZero(line.credit),
    description: line.description ?? "",
    costCenterId: line.costCenterId ?? null,
    projectId: line.projectId ?? null,
    currency: line.currency ?? null,
    fx: fxText(fxFromWire(line.fxAmount)),
    fxRate: line.fxRate === null || line.fxRate === undefined || !/^-?\d+$/.test(line.fxRate) ? null : BigInt(line.fxRate),
  };
}

/** Whether a loaded voucher carries any cost centre, project or currency. */
export function hasDimensions(voucher: Voucher): boolean {
  return voucher.lines.some((l) => l.costCenterId || l.projectId || l.currency);
}

export interface VoucherTotals {
  debit: bigint;
  credit: bigint;
  /** Debit minus credit. */
  difference: bigint;
}

/** Totals of every line, with an account or not. */
export function voucherTotals(lines: readonly VoucherLineDraft[]): VoucherTotals {
  let debit = 0n;
  let credit = 0n;
  for (const l of lines) {
    debit += l.debit ?? 0n;
    credit += l.credit ?? 0n;
  }
  return { debit, credit, difference: debit - credit };
}

/** A typed debit that is not zero clears the credit; zero or empty leaves it. */
export function withDebit(line: VoucherLineDraft, debit: bigint | null): VoucherLineDraft {
  return { ...line, debit, credit: debit ? null : line.credit };
}

export function withCredit(line: VoucherLineDraft, credit: bigint | null): VoucherLineDraft {
  return { ...line, credit, debit: credit ? null : line.debit };
}

/** The balance action: the difference before it goes onto this line's opposite side. */
export function balanced(line: VoucherLineDraft, difference: bigint): VoucherLineDraft {
  if (difference > 0n) return { ...line, credit: (line.credit ?? 0n) + difference, debit: null };
  if (difference < 0n) return { ...line, debit: (line.debit ?? 0n) - difference, credit: null };
  return line;
}

function rateOf(currencies: readonly Currency[] | undefined, code: string): bigint | null {
  const rate = currencies?.find((c) => c.code === code)?.rate;
  return rate && /^\d+$/.test(rate) ? BigInt(rate) : null;
}

/** Choosing an account (null: the picker emptied) clears the detail; a foreign account brings its currency and rate. */
export function withAccount(
  line: VoucherLineDraft,
  account: Account | null,
  currencies: readonly Currency[] | undefined,
): VoucherLineDraft {
  const next = { ...line, accountId: account?.id ?? null, detailId: null };
  if (account?.currency) {
    next.currency = account.currency;
    next.fxRate = rateOf(currencies, account.currency);
  }
  return next;
}

/** Choosing the line's currency (null for rials) with its recorded rate; rials clear the foreign amount. */
export function withCurrency(
  line: VoucherLineDraft,
  code: string | null,
  currencies: readonly Currency[] | undefined,
): VoucherLineDraft {
  if (code === null) return { ...line, currency: null, fxRate: null, fx: "" };
  return { ...line, currency: code, fxRate: rateOf(currencies, code) };
}

/**
 * New foreign amount text and rate; when both give a value, the rial amount
 * goes into the credit if the line has one, else into the debit. A zero
 * result changes nothing.
 */
export function withFx(line: VoucherLineDraft, fx: string, fxRate: bigint | null): VoucherLineDraft {
  const next = { ...line, fx, fxRate };
  const amount = parseFxText(fx);
  if (amount === null || fxRate === null) return next;
  const rial = fxToRial(amount, fxRate);
  if (rial === 0n) return next;
  if (line.credit) return { ...next, credit: rial, debit: null };
  return { ...next, debit: rial, credit: null };
}

export const NO_ACCOUNT = "حساب این ردیف انتخاب نشده است";
export const BAD_FX = "مبلغ ارزی خوانا نیست (مانند 12.50)";
export const FX_TOO_LARGE = "مبلغ ارزی بیش از اندازه بزرگ است";

/** Why each line cannot be stored as shown, by its key. */
export function lineProblems(lines: readonly VoucherLineDraft[]): Map<number, string> {
  const problems = new Map<number, string>();
  for (const l of lines) {
    if (!l.accountId && ((l.debit ?? 0n) > 0n || (l.credit ?? 0n) > 0n)) problems.set(l.key, NO_ACCOUNT);
    else if (l.currency && l.fx.trim() !== "") {
      const fx = parseFxText(l.fx);
      if (fx === null) problems.set(l.key, BAD_FX);
      else if (fx > FX_WIRE_MAX) problems.set(l.key, FX_TOO_LARGE);
    }
  }
  return problems;
}

/** The body of both save calls: the lines that have an account and an amount, in screen order. */
export function saveRequest(
  form: { date: string; description: string; lines: readonly VoucherLineDraft[] },
  status: VoucherSaveRequest["status"],
): VoucherSaveRequest {
  const lines: VoucherLine[] = [];
  for (const l of form.lines) {
    if (!l.accountId || !((l.debit ?? 0n) > 0n || (l.credit ?? 0n) > 0n)) continue;
    const line: VoucherLine = {
      accountId: l.accountId,
      detailId: l.detailId,
      debit: String(l.debit ?? 0n),
      credit: String(l.credit ?? 0n),
      description: l.description,
      costCenterId: l.costCenterId,
      projectId: l.projectId,
    };
    if (l.currency) {
      line.currency = l.currency;
      line.fxAmount = fxToWire(parseFxText(l.fx) ?? 0n);
      line.fxRate = l.fxRate === null ? null : String(l.fxRate);
    }
    lines.push(line);
  }
  return { date: form.date, description: form.description, status, lines };
}

/** The kinds of voucher typed by hand; the others come from documents and are shown read-only. */
const EDITABLE_KINDS = new Set(["manual", "opening"]);

/** What the user may do with the voucher shown, by its state and the user's permissions. */
export function voucherPermissions(voucher: Voucher | null, can: (p: Permission) => boolean) {
  const readOnly = voucher !== null && (voucher.status === "final" || !EDITABLE_KINDS.has(voucher.kind));
  return {
    editable: can("accounting.voucher.create") && !readOnly,
    canDelete: voucher !== null && voucher.status !== "final" && EDITABLE_KINDS.has(voucher.kind) && can("accounting.voucher.delete"),
    canReverse:
      voucher !== null &&
      voucher.status === "final" &&
      !voucher.reversedById &&
      voucher.kind !== "reversal" &&
      can("accounting.voucher.create"),
    canFinalize: voucher !== null && voucher.status !== "final" && can("accounting.voucher.finalize"),
  };
}

export type VoucherPermissions = ReturnType<typeof voucherPermissions>;

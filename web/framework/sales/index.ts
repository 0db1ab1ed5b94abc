import { applyBp, divRound, mulScaled, roundToStep, splitByWeights } from "@/framework/value";

export type TradeErrorCode = "BAD_QTY" | "BAD_PRICE" | "BAD_DISCOUNT";

/** A refused sales document: a code and the Persian message shown to the user. */
export class TradeError extends Error {
  readonly code: TradeErrorCode;
  constructor(code: TradeErrorCode, message: string) {
    super(message);
    this.name = "TradeError";
    this.code = code;
  }
}

/** A foreign-currency amount in hundredths of its unit. */
export type FxAmount = bigint;

export interface DocumentLineInput {
  /** Quantity in thousandths. */
  qty: bigint;
  /** Unit price in rials. */
  unitPrice: bigint;
  /** The line's discount as an amount; when present (even 0) it wins over `discountBp`. */
  discount?: bigint | null;
  /** The line's discount as a rate in basis points, used only without `discount`. */
  discountBp?: number | null;
  /** Value-added tax rate in basis points; 0 for a line without tax. */
  taxBp: number;
}

export interface DocumentInput {
  lines: readonly DocumentLineInput[];
  /** The invoice discount, on top of the line discounts. */
  discount?: bigint | null;
  /** A step above 1 rounds the payable total down to a multiple of it. */
  roundStep?: bigint | null;
}

export interface LineTotals {
  gross: bigint;
  lineDiscount: bigint;
  /** The line's share of the invoice discount. */
  invoiceDiscount: bigint;
  net: bigint;
  tax: bigint;
  total: bigint;
}

export interface DocumentTotals {
  lines: LineTotals[];
  subtotal: bigint;
  lineDiscount: bigint;
  discount: bigint;
  taxTotal: bigint;
  rounding: bigint;
  total: bigint;
}

const sum = (xs: readonly bigint[]) => xs.reduce((s, x) => s + x, 0n);

/**
 * The totals of a sales document: gross per line, line discounts, the invoice
 * discount spread over the lines, tax per line on the amount after both
 * discounts, and the payable total rounded down to the business's step.
 * Throws a `TradeError` for the first line (or the invoice discount) that is
 * out of range.
 */
export function computeTotals(doc: DocumentInput): DocumentTotals {
  const prepared = doc.lines.map((line, i) => {
    const n = i + 1;
    if (line.qty <= 0n) throw new TradeError("BAD_QTY", `ردیف ${n}: مقدار باید مثبت باشد`);
    if (line.unitPrice < 0n) throw new TradeError("BAD_PRICE", `ردیف ${n}: قیمت منفی است`);
    const gross = mulScaled(line.unitPrice, line.qty, 3, "half-up");
    let lineDiscount = 0n;
    if (line.discount !== undefined && line.discount !== null) lineDiscount = line.discount;
    else if (line.discountBp) lineDiscount = applyBp(gross, line.discountBp, "half-up");
    if (lineDiscount < 0n || lineDiscount > gross) {
      throw new TradeError("BAD_DISCOUNT", `ردیف ${n}: تخفیف نامعتبر است`);
    }
    return { gross, lineDiscount, after: gross - lineDiscount, taxBp: line.taxBp };
  });

  const afterSum = sum(prepared.map((l) => l.after));
  const discount = doc.discount ?? 0n;
  if (discount < 0n || discount > afterSum) {
    throw new TradeError("BAD_DISCOUNT", "تخفیف فاکتور نامعتبر است");
  }
  const shares =
    discount === 0n
      ? prepared.map(() => 0n)
      : splitByWeights(
          discount,
          prepared.map((l) => l.after),
        );

  const lines: LineTotals[] = prepared.map((l, i) => {
    const net = l.after - shares[i];
    const tax = applyBp(net, l.taxBp, "half-up");
    return {
      gross: l.gross,
      lineDiscount: l.lineDiscount,
      invoiceDiscount: shares[i],
      net,
      tax,
      total: net + tax,
    };
  });

  const s = sum(lines.map((l) => l.total));
  const step = doc.roundStep ?? 0n;
  const total = step > 1n ? roundToStep(s, step, "down") : s;
  return {
    lines,
    subtotal: sum(lines.map((l) => l.gross)),
    lineDiscount: sum(lines.map((l) => l.lineDiscount)),
    discount,
    taxTotal: sum(lines.map((l) => l.tax)),
    rounding: s - total,
    total,
  };
}

/** A quantity in a sales unit (thousandths) times the unit's factor (millionths), in base-unit thousandths. */
export function qtyTimesFactor(qty: bigint, factor: bigint): bigint {
  return divRound(qty * factor, 1000000n, "half-up");
}

/**
 * A foreign amount in hundredths at a rate in rials per whole unit, in rials:
 * (|amount × rate| + 50) ÷ 100 truncated, with the product's sign.
 */
export function fxToRial(amount: FxAmount, rate: bigint): bigint {
  const p = amount * rate;
  const rials = divRound((p < 0n ? -p : p) + 50n, 100n, "down");
  return p < 0n ? -rials : rials;
}

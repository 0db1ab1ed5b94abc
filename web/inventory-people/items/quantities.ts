import { parseScaled } from "@/framework/value";

/** Quantities are kept to thousandths. */
const QTY_DECIMALS = 3;

/** A quantity text in thousandths; an unreadable one counts as 0. */
export function qtyThousandths(text: string | number | null | undefined): bigint {
  try {
    return parseScaled(String(text ?? "0"), QTY_DECIMALS);
  } catch {
    return 0n;
  }
}

/** Whether stock `qty` is at or below `limit`, exactly. */
export function qtyAtOrBelow(qty: string, limit: string): boolean {
  return qtyThousandths(qty) <= qtyThousandths(limit);
}

/** A decimal text in its shortest form: "1.000000" → "1", "2.500" → "2.5". */
export function shortestDecimal(text: string | number | null | undefined): string {
  let s = String(text ?? "");
  if (s.includes(".")) s = s.replace(/0+$/, "").replace(/\.$/, "");
  return s;
}

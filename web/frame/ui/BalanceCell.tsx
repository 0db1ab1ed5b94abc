import { Money } from "@/frame/inputs/Money";
import { Badge } from "./layout";

/**
 * A balance as its side and size: 0 "تسویه"; above 0 the party owes us
 * ("بدهکار"); below 0 we owe the party ("طلبکار"), shown as the amount's size.
 */
export function BalanceCell({ amount }: { amount: bigint | string | null | undefined }) {
  const text = String(amount ?? "0").trim();
  const v = /^-?\d+$/.test(text) ? BigInt(text) : 0n;
  if (v === 0n) return <Badge tone="neutral">تسویه</Badge>;
  return (
    <span className="inline-flex items-center gap-2">
      <Money value={v < 0n ? -v : v} />
      <Badge tone={v > 0n ? "red" : "green"}>{v > 0n ? "بدهکار" : "طلبکار"}</Badge>
    </span>
  );
}

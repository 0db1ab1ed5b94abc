import { formatMoney, toPersianDigits } from "@/framework/value";
import { cn } from "@/frame/ui/cn";

export interface MoneyProps {
  /** An amount as a big integer or a decimal string; null or "" for none. */
  value: bigint | string | null | undefined;
  /** Shown after the number in small muted type, e.g. a currency word. */
  unit?: string;
  /** A negative amount is shown in red. */
  colored?: boolean;
  className?: string;
}

function toAmount(value: bigint | string): bigint | null {
  if (typeof value === "bigint") return value;
  const text = value.trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : null;
}

/** An amount in Persian digits with "٬" grouping, left to right and never wrapped; "—" for none. */
export function Money({ value, unit, colored, className }: MoneyProps) {
  if (value === null || value === undefined || value === "") {
    return <span className={className}>—</span>;
  }
  const amount = toAmount(value);
  const negative = amount !== null && amount < 0n;
  return (
    <span dir="ltr" className={cn("whitespace-nowrap", colored && negative && "text-red-600 dark:text-red-400", className)}>
      {amount === null ? toPersianDigits(value) : formatMoney(amount)}
      {unit && <span className="ms-1 text-xs text-gray-500 dark:text-gray-400">{unit}</span>}
    </span>
  );
}

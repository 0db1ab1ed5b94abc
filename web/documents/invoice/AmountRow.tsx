import { cn, Money } from "@/frame/ui";

/** A labelled amount of a totals list (a `dl`): "0" when there is none yet. */
export function AmountRow({ label, value, strong, className }: { label: string; value: string | bigint | undefined; strong?: boolean; className?: string }) {
  return (
    <div className={cn("flex justify-between", strong && "font-bold", className)}>
      <dt>{label}</dt>
      <dd>
        <Money value={value ?? "0"} />
      </dd>
    </div>
  );
}

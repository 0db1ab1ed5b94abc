import { cn } from "./cn";
import type { BadgeTone } from "./layout";

/** One step of a tone table: the tone of a value at least, or above, a bound. */
export type ToneStep<T extends string = BadgeTone> = { atLeast: number; tone: T } | { above: number; tone: T };

/**
 * The tone of a value by a table of steps read in order: the first step the
 * value meets gives its tone, else `otherwise`. Pages differ on whether a
 * bound itself counts, so each step says `atLeast` (≥) or `above` (>).
 */
export function thresholdTone<T extends string = BadgeTone>(
  value: number,
  steps: readonly ToneStep<T>[],
  otherwise: T,
): T {
  for (const step of steps) {
    if ("atLeast" in step ? value >= step.atLeast : value > step.above) return step.tone;
  }
  return otherwise;
}

const FILL: Record<BadgeTone, string> = {
  neutral: "bg-gray-500",
  green: "bg-green-600",
  amber: "bg-amber-500",
  red: "bg-red-600",
  blue: "bg-[var(--kelvaro-primary)]",
};

/**
 * A progress bar (role progressbar, maximum 100) for a percentage: the fill is
 * min(100, value)% wide, and nothing below 0; the value itself is reported as
 * it came.
 */
export function ProgressBar({
  value,
  label,
  tone = "blue",
  className,
}: {
  value: number;
  label: string;
  tone?: BadgeTone;
  className?: string;
}) {
  const shown = Number.isFinite(value) ? value : 0;
  const width = Math.max(0, Math.min(100, shown));
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuenow={shown}
      aria-valuemin={0}
      aria-valuemax={100}
      className={cn("h-2 w-full overflow-hidden rounded-full bg-gray-200 dark:bg-gray-700", className)}
    >
      <div className={cn("h-full rounded-full", FILL[tone])} style={{ width: `${width}%` }} />
    </div>
  );
}

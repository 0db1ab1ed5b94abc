"use client";

import { readTypedNumber, type IsoDate } from "@/framework/value";
import { Check, DateInput, Field, Input } from "@/frame/ui";

/** The instalment plan as typed. */
export interface PlanDraft {
  /** The count as typed. */
  countText: string;
  firstDueDate: IsoDate | null;
}

const DEFAULT_PLAN_COUNT = "3";

/** The instalment counts offered. */
const MIN_PLAN_COUNT = 1;

const MAX_PLAN_COUNT = 120;

const PLAN_COUNT_RANGE = "تعداد قسط باید بین ۱ و ۱۲۰ باشد";

/** The count box: a whole number from 1 to 120; anything else, an empty box included, is refused. */
export function readCount(text: string): { count: number } | { error: string } {
  const r = readTypedNumber(text, "count");
  if (!r.ok) return { error: r.error };
  if (r.value === null || r.value < BigInt(MIN_PLAN_COUNT) || r.value > BigInt(MAX_PLAN_COUNT)) return { error: PLAN_COUNT_RANGE };
  return { count: Number(r.value) };
}

/** Splitting the unpaid rest into instalments: the choice, then the count and the first due date. */
export function InstallmentPlanBox({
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

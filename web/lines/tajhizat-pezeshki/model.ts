import type { BadgeTone } from "@/frame/ui";
import { formatJalali, toPersianDigits, typedNumberOr } from "@/framework/value";

export type ServiceState = "ok" | "soon" | "due";

export const SERVICE_STATES: Record<ServiceState, { label: string; tone: BadgeTone }> = {
  ok: { label: "عادی", tone: "green" },
  soon: { label: "نزدیک", tone: "amber" },
  due: { label: "سررسید", tone: "red" },
};

export interface ServicedDevice {
  id: string;
  device: string;
  serialNo: string;
  owner: string | null;
  lastServiceAt: string | null;
  nextServiceAt: string | null;
  intervalMonths: number;
  state: ServiceState;
  days: number | null;
  reminded: boolean;
  visits: Array<{ at: string }>;
}

export const DEFAULT_INTERVAL_MONTHS = 6;

/**
 * The interval as typed: whole months, 6 when left empty or 0; undefined when
 * the box refuses the text (a fraction, a word), which shuts the save.
 */
export function intervalMonths(text: string): number | undefined {
  const months = typedNumberOr(text, "count", 0);
  return months === 0 ? DEFAULT_INTERVAL_MONTHS : months;
}

/** The state's badge text: the label, with the days left or past for a state other than "ok". */
export function stateText(state: ServiceState, days: number | null): string {
  const label = SERVICE_STATES[state]?.label ?? state;
  if (state === "ok" || days === null || days === undefined) return label;
  return `${label} (${toPersianDigits(Math.abs(days))} روز ${days < 0 ? "گذشته" : "مانده"})`;
}

export const muted = "text-xs text-gray-600 dark:text-gray-400";

export const longDate = (iso: string | null) => (iso ? formatJalali(new Date(iso), "d MMMM yyyy") : "—");

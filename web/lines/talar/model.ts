import type { BadgeTone } from "@/frame/ui";
import { jalaliToIso } from "@/frame/inputs";
import { formatJalali, shiftJalaliMonth, type IsoDate } from "@/framework/value";

export type HallShift = "lunch" | "dinner";
export type HallEventStatus = "booked" | "done" | "cancelled";

export const SHIFTS: readonly HallShift[] = ["lunch", "dinner"];
export const SHIFT_LABEL: Readonly<Record<HallShift, string>> = { lunch: "ناهار", dinner: "شام" };

export const HALL_EVENT_STATUS: Readonly<Record<HallEventStatus, { label: string; tone: BadgeTone }>> = {
  booked: { label: "رزرو", tone: "blue" },
  done: { label: "برگزار شد", tone: "green" },
  cancelled: { label: "لغو", tone: "red" },
};

export interface HallSettings {
  halls: { name: string; capacity: number; minGuests: number }[];
  packages: { name: string; perHead: string; description: string }[];
}

export interface HallEvent {
  id: string;
  number: string | number;
  date: IsoDate;
  shiftLabel: string;
  hall: string;
  title: string;
  customer: string;
  packageName: string;
  guests: number;
  billed: number;
  total: string;
  invoice: { paid: string } | null;
  status: HallEventStatus;
}

export interface HallQuote {
  available: boolean;
  billedGuests: number;
  total: string;
}

export const SETTINGS_KEY = ["talar-settings"];
export const EVENTS_KEY = ["talar-events"];

/** The day one Jalali month after `from`, the day of month kept or brought back to the month's last day. */
export function oneJalaliMonthOn(from: Date = new Date()): IsoDate {
  const [y, m, d] = formatJalali(from, "yyyy/MM/dd", false).split("/").map(Number);
  const next = shiftJalaliMonth({ year: y, month: m }, 1);
  for (let day = d; day > 0; day--) {
    const text = `${next.year}/${String(next.month).padStart(2, "0")}/${String(day).padStart(2, "0")}`;
    const iso = jalaliToIso(text);
    // A day past the month's end may roll into the next month: only a day that reads back the same counts.
    if (iso && formatJalali(new Date(`${iso}T12:00:00`), "yyyy/MM/dd", false) === text) return iso;
  }
  throw new Error("no day in the next month");
}

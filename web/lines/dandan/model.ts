import type { BadgeTone } from "@/frame/ui";

/** The permanent teeth in FDI numbering: quadrants 1 to 4, positions 1 to 8. */
export const PERMANENT_TEETH: readonly number[] = [1, 2, 3, 4].flatMap((q) => [1, 2, 3, 4, 5, 6, 7, 8].map((p) => q * 10 + p));

/** The primary teeth in FDI numbering: quadrants 5 to 8, positions 1 to 5. */
export const PRIMARY_TEETH: readonly number[] = [5, 6, 7, 8].flatMap((q) => [1, 2, 3, 4, 5].map((p) => q * 10 + p));

const SIDES = ["بالا راست", "بالا چپ", "پایین چپ", "پایین راست"];
const PERMANENT_POSITIONS = ["سانترال", "لترال", "کانین", "پرمولر اول", "پرمولر دوم", "مولر اول", "مولر دوم", "عقل"];
const PRIMARY_POSITIONS = ["سانترال", "لترال", "کانین", "مولر اول", "مولر دوم"];

/** The name of a tooth by its FDI number ("مولر اول پایین چپ"); empty for a number that is no tooth. */
export function toothName(n: number): string {
  const q = Math.floor(n / 10);
  const p = n % 10;
  if (PERMANENT_TEETH.includes(n)) return `${PERMANENT_POSITIONS[p - 1]} ${SIDES[q - 1]}`;
  if (PRIMARY_TEETH.includes(n)) return `${PRIMARY_POSITIONS[p - 1]} شیری ${SIDES[q - 5]}`;
  return "";
}

/** The chart's two rows as drawn left to right: the upper jaw, then the lower. */
export function chartRows(primary: boolean): [number[], number[]] {
  const quadrant = (q: number, descending: boolean) => {
    const count = primary ? 5 : 8;
    const list = Array.from({ length: count }, (_, i) => q * 10 + i + 1);
    return descending ? list.reverse() : list;
  };
  const [ur, ul, ll, lr] = primary ? [5, 6, 7, 8] : [1, 2, 3, 4];
  return [
    [...quadrant(ur, true), ...quadrant(ul, false)],
    [...quadrant(lr, true), ...quadrant(ll, false)],
  ];
}

export type ToothState = "healthy" | "caries" | "filled" | "root-canal" | "crown" | "missing" | "implant" | "impacted";

/** The tooth states in list and legend order, with their labels and chart colours. */
export const TOOTH_STATES: ReadonlyArray<{ value: ToothState; label: string; colour: string }> = [
  { value: "healthy", label: "سالم", colour: "bg-white dark:bg-gray-950" },
  { value: "caries", label: "پوسیده", colour: "bg-red-200 dark:bg-red-900/60" },
  { value: "filled", label: "پرشده", colour: "bg-sky-200 dark:bg-sky-900/60" },
  { value: "root-canal", label: "عصب‌کشی", colour: "bg-purple-200 dark:bg-purple-900/60" },
  { value: "crown", label: "روکش", colour: "bg-amber-200 dark:bg-amber-900/60" },
  { value: "missing", label: "کشیده/ندارد", colour: "bg-gray-300 dark:bg-gray-700" },
  { value: "implant", label: "ایمپلنت", colour: "bg-emerald-200 dark:bg-emerald-900/60" },
  { value: "impacted", label: "نهفته", colour: "bg-orange-200 dark:bg-orange-900/60" },
];

export const toothState = (value: string) => TOOTH_STATES.find((s) => s.value === value) ?? TOOTH_STATES[0];

/** The surfaces as stored: upper case, only M, O, D, B and L ("mo-d" → "MOD"). */
export const cleanSurfaces = (text: string) => text.toUpperCase().replace(/[^MODBL]/g, "");

export type LabStatus = "none" | "sent" | "received";

export const LAB_STATUS_LABELS: Record<string, string> = { none: "ارسال‌نشده", sent: "در لابراتوار", received: "دریافت شد" };

export const INSTALMENT_TONES: Record<string, BadgeTone> = { paid: "green", overdue: "red" };

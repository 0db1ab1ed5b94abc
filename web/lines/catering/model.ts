import { appointmentVocabulary } from "@/framework/engines";

/** The weekdays, Saturday first, as the contracts' weekly menus hold them. */
export const WEEKDAYS = appointmentVocabulary.WEEKDAY_NAMES;

/** A contract as the contracts list gives it. */
export interface CateringContract {
  id: string;
  title: string;
  customer: string;
  mealPrice: string;
  minMeals: number;
  monthMeals: number;
  /** Seven dishes, Saturday first; an empty one is a day without service. */
  menu: string[];
  lastBill: { year: number; month: number } | null;
}

/** One day's meals per contract and the kitchen's plan. */
export interface CateringDay {
  date: string;
  weekday: string;
  rows: { contractId: string; title: string; dish: string; meals: number | null }[];
  kitchen: { dish: string; meals: number }[];
}

export const CONTRACTS_KEY = ["catering-contracts"] as const;
export const DAY_KEY = ["catering-day"] as const;

/** The weekday of a yyyy-mm-dd day, Saturday 0 (the calendar's Sunday is 0). */
export function weekdayOf(iso: string): string {
  const day = new Date(`${iso}T12:00:00Z`).getUTCDay();
  return WEEKDAYS[(day + 1) % 7] ?? "";
}

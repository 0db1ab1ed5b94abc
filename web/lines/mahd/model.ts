export const AGE_GROUPS = {
  toddler: "نوپا (۱ تا ۲ سال)",
  age3: "سه‌ساله",
  age4: "چهارساله",
  preschool: "پیش‌دبستانی",
} as const;

export const MEALS = { full: "کامل خورد", partial: "کمی خورد", none: "نخورد" } as const;

export const MOODS = { happy: "شاد", calm: "آرام", upset: "ناراحت" } as const;

export type AgeGroup = keyof typeof AGE_GROUPS;

export type Meal = keyof typeof MEALS;

export type Mood = keyof typeof MOODS;

/** A day's report on a child, as stored; `sent` only in the list. */
export interface DailyReport {
  present: boolean;
  meal: Meal;
  napMin: number;
  mood: Mood;
  note?: string;
  sent?: boolean;
}

/** A child as the list gives it. */
export interface ChildRecord {
  id: string;
  name: string;
  group: AgeGroup;
  groupLabel: string;
  transport: boolean;
  parent: string;
  mobile: string;
  allergies: string;
  pickups: string;
  today: DailyReport | null;
}

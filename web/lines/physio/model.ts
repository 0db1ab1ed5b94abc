import type { EntityId } from "@/shared/vocabulary";

/** The treatment modalities a session may use, in the order they are offered. */
export const MODALITIES = [
  { value: "tens", label: "TENS (تحریک الکتریکی)" },
  { value: "ultrasound", label: "اولتراسوند" },
  { value: "laser", label: "لیزر کم‌توان" },
  { value: "hotpack", label: "کیسه گرم/سرد" },
  { value: "traction", label: "کشش (تراکشن)" },
  { value: "manual", label: "منوال‌تراپی" },
  { value: "exercise", label: "تمرین‌درمانی" },
  { value: "shockwave", label: "شاک‌ویو" },
  { value: "dryneedle", label: "درای‌نیدلینگ" },
] as const;

export type Modality = (typeof MODALITIES)[number]["value"];

export interface RehabSession {
  id: EntityId;
  at: string;
  modalities: string[];
  pain: number | null;
  rom: number | null;
}

export interface CourseProgress {
  painDropPct: number | null;
  painFirst: number | null;
  painLast: number | null;
  romGain: number | null;
}

export interface HomeExercise {
  name: string;
  sets: number;
  reps: number;
  perDay: number;
}

export interface RehabCourse {
  id: EntityId;
  number: string | number;
  patient: string;
  status: string;
  /** The package's sessions; total 0 or absent is unlimited. */
  package: { used: number; total?: number | null } | null;
  diagnosis: string;
  referrer?: string | null;
  goals?: string | null;
  sessions: RehabSession[];
  progress?: CourseProgress | null;
  exercises: HomeExercise[];
}

/** The courses of one patient, or the active courses of all under "active". */
export const coursesKey = (personId: EntityId | null) => ["rehab-courses", personId ?? "active"] as const;
export const COURSES_KEY = ["rehab-courses"] as const;

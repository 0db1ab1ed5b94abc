import { DASHBOARD_KEY } from "@/frame/api";
import { toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

export interface Locker {
  number: number;
  member: string | null;
  since: string | null;
}

export interface GymEntryResult {
  name: string;
  sessionsLeft?: number | null;
  daysLeft?: number | null;
  locker?: number | null;
  lockerFull?: boolean;
}

export interface Exercise {
  name: string;
  sets: number;
  reps: string;
}

export interface ProgramDay {
  title: string;
  exercises: Exercise[];
}

export interface TrainingProgram {
  id: EntityId;
  member: string;
  title: string;
  coach: string;
  createdAt: string;
  days: ProgramDay[];
}

export const LOCKERS_KEY = ["gym-lockers"] as const;

export const PROGRAMS_KEY = ["gym-programs"] as const;

export const WRITES = [LOCKERS_KEY, PROGRAMS_KEY, DASHBOARD_KEY];

export const fa = (n: number | string) => toPersianDigits(String(n));

export const has = (n: number | null | undefined): n is number => n !== null && n !== undefined;

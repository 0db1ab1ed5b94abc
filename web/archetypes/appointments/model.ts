import { appointmentVocabulary, type AppointmentStatus } from "@/framework/engines";
import { toLatinDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

export interface DayResource {
  id: EntityId;
  name: string;
  /** The day's working ranges "HH:MM-HH:MM"; empty when closed. */
  hours: string[];
}

export interface Appointment {
  id: EntityId;
  number: string;
  resourceId: EntityId;
  start: string;
  end: string;
  status: AppointmentStatus;
  customerName: string;
  service: string;
  source?: string | null;
  next: AppointmentStatus[];
  price: string;
}

export interface AppointmentDay {
  resources: DayResource[];
  appointments: Appointment[];
}

export interface BookableService {
  itemId: EntityId;
  name: string;
  durationMin: number;
  price: string;
}

export interface FreeSlots {
  resourceId: EntityId;
  name: string;
  slots: string[];
}

/** Weekday number as text ("0" is Saturday) to that day's ranges. */
export type WorkHours = Record<string, string[]>;

export interface BookingResource {
  id: EntityId;
  name: string;
  workHours: WorkHours;
  commissionBp: number;
}

export const APPT_DAY_KEY = "appt-day";
export const APPT_SLOTS_KEY = "appt-slots";
export const APPT_SERVICES_KEY = ["appt-services"] as const;
export const APPT_RESOURCES_KEY = ["appt-resources"] as const;
export const DAY_REFRESH_MS = 30_000;
/** The calendar never lays out more resource columns than this in one row. */
export const MAX_COLUMNS = 4;

const { WEEKDAY_NAMES, DEFAULT_WORK_HOURS } = appointmentVocabulary;

/** The default working week, as `workHours`. */
export function defaultWorkHours(): WorkHours {
  return Object.fromEntries(DEFAULT_WORK_HOURS.map((ranges, day) => [String(day), [...ranges]]));
}

/** The week as the resource form shows it: one line per weekday from Saturday, "<name>: <ranges joined with "، ">". */
export function weekToText(hours: WorkHours): string {
  return WEEKDAY_NAMES.map((name, day) => `${name}: ${(hours[String(day)] ?? []).join("، ")}`).join("\n");
}

// A weekday name as typed: the half-space of "سه‌شنبه" may be typed as a space or left out.
const dayKey = (name: string) => name.replace(/[\s\u200C]+/g, "");
const DAY_BY_NAME = new Map(WEEKDAY_NAMES.map((name, day) => [dayKey(name), day]));

/**
 * The week typed in the resource form, as `workHours`: each line with a ":"
 * is cut at its first ":"; a weekday name before it gives the day (other
 * lines are ignored), the ranges after it are split at "،" and ",", trimmed,
 * with Latin digits, empty ones dropped. Days not in the text stay out.
 */
export function textToWeek(text: string): WorkHours {
  const hours: WorkHours = {};
  for (const line of text.split(/\r?\n/)) {
    const colon = line.indexOf(":");
    if (colon < 0) continue;
    const day = DAY_BY_NAME.get(dayKey(line.slice(0, colon)));
    if (day === undefined) continue;
    hours[String(day)] = line
      .slice(colon + 1)
      .split(/[،,]/)
      .map((range) => toLatinDigits(range.trim()))
      .filter((range) => range !== "");
  }
  return hours;
}

/** How many equal columns the day's resources take per row. */
export function calendarColumns(resources: number): number {
  return Math.max(1, Math.min(resources, MAX_COLUMNS));
}

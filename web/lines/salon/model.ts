import type { BadgeTone } from "@/frame/ui";
import type { Person } from "@/shared/lookups";

export const SALON_PACKAGES_KEY = ["salon-packages"] as const;
/** A customer's file is keyed [SALON_CLIENT_KEY, person id]. */
export const SALON_CLIENT_KEY = "salon-client";

export interface SalonPackage {
  id: string;
  name: string;
  isActive: boolean;
  items: { id: string; name: string }[];
  sessions: number;
  price: string;
  savingPct: number;
  validDays: number;
  sold: number;
}

export interface SalonNote {
  id: string;
  kind: string;
  kindLabel: string;
  text: string;
  createdAt: string;
}

export interface ClientPackage {
  id: string;
  name: string;
  status: string;
  remaining: number;
  services: string[];
  sessionsUsed: number;
  sessionsTotal: number;
  expiresAt: string | null;
}

export interface ClientAppointment {
  id: string;
  startsAt: string;
  service: string;
  staff: string;
  status: string;
  package: string | null;
  price: string;
}

export interface SalonClientFile {
  person: { displayName: string };
  spent: string;
  invoices: number;
  notes: SalonNote[];
  packages: ClientPackage[];
  appointments: ClientAppointment[];
}

/** The kinds of a client note, with their badge tone. */
export const NOTE_KINDS: readonly { value: string; label: string; tone: BadgeTone }[] = [
  { value: "formula", label: "فرمول رنگ/مواد", tone: "blue" },
  { value: "allergy", label: "حساسیت و هشدار", tone: "red" },
  { value: "note", label: "یادداشت", tone: "neutral" },
];

/** An appointment's status on the client file. */
export const APPOINTMENT_STATUSES: Record<string, { label: string; tone: BadgeTone }> = {
  booked: { label: "رزرو", tone: "neutral" },
  confirmed: { label: "تأیید", tone: "neutral" },
  arrived: { label: "حاضر", tone: "neutral" },
  done: { label: "انجام شد", tone: "green" },
  "no-show": { label: "نیامد", tone: "red" },
  cancelled: { label: "لغو", tone: "red" },
};

/** A customer in the salon's pickers: the mobile beside the name, in Persian digits. */
export const customerHint = (p: Person) => p.mobile ?? "";

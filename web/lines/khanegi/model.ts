import type { BadgeTone } from "@/frame/ui";

export type VisitKind = "delivery" | "install" | "service";
export type VisitSlot = "morning" | "noon" | "evening";
export type VisitStatus = "scheduled" | "done" | "failed" | "cancelled";

export const VISIT_KINDS: Record<VisitKind, string> = {
  delivery: "ارسال",
  install: "نصب و راه‌اندازی",
  service: "سرویس و تعمیر",
};

export const VISIT_SLOTS: Record<VisitSlot, string> = {
  morning: "صبح (۹ تا ۱۲)",
  noon: "ظهر (۱۲ تا ۱۶)",
  evening: "عصر (۱۶ تا ۲۰)",
};

export const VISIT_STATUS: Record<VisitStatus, { label: string; tone: BadgeTone }> = {
  scheduled: { label: "زمان‌بندی‌شده", tone: "amber" },
  done: { label: "انجام‌شده", tone: "green" },
  failed: { label: "ناموفق", tone: "red" },
  cancelled: { label: "لغو", tone: "neutral" },
};

export interface HomeVisit {
  id: string;
  number: string | number;
  kind: VisitKind;
  status: VisitStatus;
  slot: VisitSlot;
  scheduledOn: string;
  technician: string;
  person: { displayName: string } | null;
  address: string;
  phone: string;
  item: { name: string } | null;
  serialNo: string;
  invoiceNumber: string | number | null;
  underWarranty: boolean;
  fee: string;
  feeInvoiceNumber: string | number | null;
  result: string;
}

export interface HomeVisitSettings {
  capacity: Record<VisitKind, number>;
  installFee: string;
  serviceFee: string;
  freeInstall: boolean;
}

export interface InvoiceLine {
  itemId: string;
  name: string;
  qty: string | number;
  serials: string[];
  needsInstall: boolean;
}

export interface InvoiceForVisits {
  invoice: { id: string };
  person: { id: string; displayName: string; mobile: string; city: string; address: string } | null;
  lines: InvoiceLine[];
  tasks: { kind: VisitKind; itemId: string; status: VisitStatus; scheduledOn: string }[];
}

/** A day, time window and technician chosen for one kind of visit. */
export interface ScheduleChoice {
  scheduledOn: string | null;
  slot: VisitSlot;
  technician: string;
}

export const HOME_TASKS_KEY = "home-tasks";
export const HOME_SETTINGS_KEY = ["home-settings"] as const;

const live = (status: VisitStatus) => status !== "cancelled";

/**
 * The first ticks of an invoice's lines. The delivery visit of an invoice
 * carries only its first item, so delivery starts ticked only when the
 * invoice has no delivery visit other than cancelled ones; installation is
 * ticked for a line that needs it and has no installation visit but cancelled ones.
 */
export function initialTicks(invoice: InvoiceForVisits): { delivery: boolean[]; install: boolean[] } {
  const delivered = invoice.tasks.some((t) => t.kind === "delivery" && live(t.status));
  return {
    delivery: invoice.lines.map(() => !delivered),
    install: invoice.lines.map(
      (l) => l.needsInstall && !invoice.tasks.some((t) => t.kind === "install" && t.itemId === l.itemId && live(t.status)),
    ),
  };
}

/** One visit to book from an invoice: an id that stays the same across retries, and its body. */
export interface PlannedVisit {
  id: string;
  body: Record<string, unknown>;
}

/**
 * The visits an invoice's ticks book, in order: one delivery for all ticked
 * lines (the first one's item, the names as its note), then one installation
 * per ticked line with its first serial number.
 */
export function plannedVisits(
  invoice: InvoiceForVisits,
  ticks: { delivery: boolean[]; install: boolean[] },
  schedules: { delivery: ScheduleChoice; install: ScheduleChoice },
): PlannedVisit[] {
  const personId = invoice.person?.id;
  const invoiceId = invoice.invoice.id;
  const at = (s: ScheduleChoice) => ({ scheduledOn: s.scheduledOn, slot: s.slot, technician: s.technician.trim() });
  const visits: PlannedVisit[] = [];
  const delivered = invoice.lines.filter((_, i) => ticks.delivery[i]);
  if (delivered.length > 0) {
    visits.push({
      id: "delivery",
      body: {
        kind: "delivery",
        personId,
        invoiceId,
        itemId: delivered[0].itemId,
        ...at(schedules.delivery),
        note: delivered.map((l) => l.name).join("، "),
      },
    });
  }
  invoice.lines.forEach((l, i) => {
    if (!ticks.install[i]) return;
    visits.push({
      id: `install-${i}`,
      body: { kind: "install", personId, invoiceId, itemId: l.itemId, serialNo: l.serials[0] ?? "", ...at(schedules.install) },
    });
  });
  return visits;
}

/** The small grey text of the room's notes and secondary lines. */
export const muted = "text-xs text-gray-600 dark:text-gray-400";

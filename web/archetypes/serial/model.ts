import { serialVocabulary, type ServiceStatus } from "@/framework/engines";
import { jalaliText } from "@/frame/ui";
import { INVOICE_TYPE_LABELS, type EntityId, type InvoiceType } from "@/shared/vocabulary";
import { joinParts, toPersianDigits } from "@/framework/value";

/** A document a serialised unit came in or went out with. */
export interface DocumentRef {
  kind: string;
  type: InvoiceType;
  number: string;
  date: string;
  person: { displayName: string } | null;
}

export type UnitStatus = "in-stock" | "sold" | "returned" | "defective" | "transferred";
export type WarrantyState = "active" | "expired" | "none";

export interface SerialUnit {
  id: EntityId;
  item: { name: string };
  status: string;
  warranty: { state: WarrantyState; until: string | null; provider: string | null; daysLeft: number | null };
  purchased: DocumentRef | null;
  sold: DocumentRef | null;
}

export interface SerialLookup {
  serialNo: string;
  isImei: boolean;
  serials: SerialUnit[];
  tickets: { number: string; status: string }[];
}

export interface RepairTicket {
  id: EntityId;
  number: string;
  serialNo: string;
  item: { name: string } | null;
  person: { displayName: string } | null;
  problem: string;
  status: ServiceStatus;
  underWarranty: boolean;
  cost: string | null;
  estimate: string | null;
  next: ServiceStatus[];
}

export interface WarrantyPolicy {
  id: EntityId;
  item: { name: string };
  months: number;
  provider: string | null;
}

export interface ExpiringWarranty {
  serialNo: string;
  item: string;
  until: string;
  daysLeft: number;
}

export const TICKETS_KEY = "tickets";
export const POLICIES_KEY = ["warranty-policies"] as const;
export const EXPIRING_KEY = ["warranty-expiring"] as const;

export const SERVICE_STATUS_LABEL = serialVocabulary.SERVICE_STATUS_LABEL;

export const UNIT_STATUS_LABEL: Record<UnitStatus, string> = {
  "in-stock": "در انبار",
  sold: "فروخته شده",
  returned: "مرجوع به تأمین‌کننده",
  defective: "معیوب",
  transferred: "منتقل شده",
};

export const WARRANTY_BADGE: Record<WarrantyState, { label: string; tone: "green" | "amber" | "neutral" }> = {
  active: { label: "گارانتی فعال", tone: "green" },
  expired: { label: "گارانتی تمام شده", tone: "amber" },
  none: { label: "بدون گارانتی", tone: "neutral" },
};

/** A unit status by its label; one the page does not know is shown as it came. */
export const unitStatusText = (status: string) => UNIT_STATUS_LABEL[status as UnitStatus] ?? status;
export const serviceStatusText = (status: string) => SERVICE_STATUS_LABEL[status as ServiceStatus] ?? status;

/** The lookup address: the typed text trimmed and encoded as one path segment. */
export const lookupPath = (typed: string) => `/x/serial/lookup/${encodeURIComponent(typed.trim())}`;

/** "فاکتور فروش ۱۲ — ۱۴۰۳/۰۱/۰۱ — علی" for an invoice, "سند انبار" for another document, "—" for none. */
export function documentText(ref: DocumentRef | null): string {
  if (!ref) return "—";
  if (ref.kind !== "invoice") return "سند انبار";
  const head = `${INVOICE_TYPE_LABELS[ref.type] ?? ref.type} ${toPersianDigits(ref.number)} — ${jalaliText(ref.date)}`;
  return ref.person ? `${head} — ${ref.person.displayName}` : head;
}

/** The warranty's end, with the days left while it is active; empty without an end. */
export function warrantyText(w: SerialUnit["warranty"]): string {
  if (!w?.until) return "";
  const base = `گارانتی ${w.provider ?? ""} تا ${jalaliText(w.until)} `.replace(/ {2,}/g, " ");
  return w.state === "active" && w.daysLeft !== null ? `${base}(${toPersianDigits(w.daysLeft)} روز مانده)` : base.trimEnd();
}

/** The earlier repair files of a serial: "R-1 (تحویل شد)، R-2 (پذیرش شد)". */
export const historyText = (tickets: SerialLookup["tickets"]) =>
  joinParts(tickets.map((t) => `${toPersianDigits(t.number)} (${serviceStatusText(t.status)})`));

/** Whether moving a file to this state asks its final cost. */
export const asksCost = (ticket: Pick<RepairTicket, "underWarranty">, to: string) =>
  (to === "ready" || to === "delivered") && !ticket.underWarranty;

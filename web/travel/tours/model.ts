import type { TourCostKind } from "@/framework/edition";
import { formatMoney, joinParts, readTypedNumber, toPersianDigits } from "@/framework/value";
import type { SerializedPayment } from "@/shared/settlement";
import type { Passenger } from "@/travel/tickets/passengers";

/** A tour card of GET /safar/tours, and the detail of GET /safar/tours/{id}. Amounts are decimal strings. */
export interface Tour {
  id: string;
  name: string;
  destination: string;
  departAt: string;
  returnAt: string;
  capacity: number;
  booked: number;
  left: number;
  price: string;
  childPrice: string;
  /** "closed": booking closed; anything else counts as open. */
  status: string;
  revenue: string;
  cost: string;
  profit: string;
  marginPct: number;
  manifest?: ManifestEntry[];
  costs?: TourCostRow[];
}

export interface ManifestEntry {
  name: string;
  nationalId?: string | null;
  passportNo?: string | null;
  child: boolean;
  /** Display name of the customer who booked. */
  customer: string;
}

export interface TourCostRow {
  id: string;
  kindLabel: string;
  description: string;
  supplier: string;
  amount: string;
}

/** Body of POST /safar/tours. */
export interface NewTourRequest {
  name: string;
  destination: string;
  departAt: string;
  returnAt: string;
  capacity: number;
  price: string;
  childPrice: string;
}

/** Body of POST /safar/tours/{id}/bookings. */
export interface TourBooking {
  customerId: string;
  adults: number;
  children: number;
  passengers: Passenger[];
  payments: SerializedPayment[];
  /** Idempotency key of this submission, kept across its retries. */
  opId: string;
}

/** Body of POST /safar/tours/{id}/costs. */
export interface TourCost {
  supplierId: string;
  kind: TourCostKind;
  description: string;
  amount: string;
}

export const TOURS_KEY = "safar-tours";
export const TOUR_KEY = "safar-tour";

/** Whether the tour takes bookings: every status but "closed". */
export const isOpen = (tour: Pick<Tour, "status">) => tour.status !== "closed";

/** How full the capacity bar is, in per cent, never above 100. */
export function fillPercent(booked: number, capacity: number): number {
  if (!(capacity > 0)) return booked > 0 ? 100 : 0;
  return Math.max(0, Math.min(100, (booked / capacity) * 100));
}

/** The capacity box: empty or below 1 gives 1; text that is no whole number is refused. */
export function readCapacity(text: string): { ok: true; value: number } | { ok: false; error: string } {
  const read = readTypedNumber(text, { allowNegative: true });
  if (!read.ok) return read;
  if (read.value === null || read.value < 1n) return { ok: true, value: 1 };
  return { ok: true, value: Number(read.value) };
}

/** The head count of a booking: rows with the child flag are children, the rest adults. */
export function bookingTotals(
  rows: readonly { child?: boolean }[],
  price: bigint,
  childPrice: bigint,
): { adults: number; children: number; total: bigint } {
  const children = rows.filter((r) => r.child === true).length;
  const adults = rows.length - children;
  return { adults, children, total: price * BigInt(adults) + childPrice * BigInt(children) };
}

/** "<adults> بزرگسال، <children> کودک، جمع <total>" in Persian digits. */
export function bookingLine(t: { adults: number; children: number; total: bigint }): string {
  return joinParts([`${toPersianDigits(t.adults)} بزرگسال`, `${toPersianDigits(t.children)} کودک`, `جمع ${formatMoney(t.total)}`]);
}

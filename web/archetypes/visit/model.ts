import type { FieldVisit } from "@/devices-pos/offline";
import { serializePayments } from "@/shared/settlement";
import type { VisitOutcome } from "@/framework/engines";
import { readTypedNumber, toPersianDecimal, toPersianDigits, type RialAmount } from "@/framework/value";

/** A customer on one of today's routes. */
export interface VisitStop {
  personId: string;
  routeId: string;
  name: string;
  /** The route's name. */
  route: string;
  /** Metres from the phone; null when either position is missing. */
  distanceM: number | null;
  /** Today's outcome, or empty while not yet visited. */
  visited: VisitOutcome | "" | null;
  mobile?: string | null;
  geo?: { lat: number; lng: number } | null;
}

/** GET /x/field/today. */
export interface FieldDay {
  weekday: string;
  routes: string[];
  stops: VisitStop[];
}

export interface Position {
  lat: number;
  lng: number;
}

/** Every "today" list, whatever the position. */
export const FIELD_TODAY_KEY = ["field-today"] as const;

/** A position's part of the list's cache key: each coordinate to three decimals, or "" without one. */
export function positionKey(position: Position | null): string {
  return position ? `${position.lat.toFixed(3)},${position.lng.toFixed(3)}` : "";
}

export function fieldTodayKey(position: Position | null) {
  return [...FIELD_TODAY_KEY, positionKey(position)] as const;
}

/** "۹۹۹ متر" below a kilometre, else kilometres with one decimal ("۱٫۳ کیلومتر"). */
export function distanceText(metres: number): string {
  if (metres < 1000) return `${toPersianDigits(Math.round(metres))} متر`;
  return `${toPersianDecimal((metres / 1000).toFixed(1))} کیلومتر`;
}


/** An order line as the form holds it. */
export interface OrderLine {
  itemId: string;
  name: string;
  salePrice: string;
  qtyText: string;
}

/** The line's quantity in thousandths, or null when it is no number above zero. */
export function lineThousandths(line: Pick<OrderLine, "qtyText">): bigint | null {
  const read = readTypedNumber(line.qtyText, "quantity");
  return read.ok && read.value !== null && read.value > 0n ? read.value : null;
}

/** Σ salePrice × quantity, each line truncated to whole rials; unreadable quantities count nothing. */
export function orderTotal(lines: readonly OrderLine[]): RialAmount {
  let sum = 0n;
  for (const line of lines) {
    const qty = lineThousandths(line);
    if (qty === null || !/^-?\d+$/.test(line.salePrice)) continue;
    sum += (BigInt(line.salePrice) * qty) / 1000n;
  }
  return sum;
}

/** Whether the visit may be recorded: an order needs lines, each with a quantity above zero. */
export function canRecord(outcome: VisitOutcome, lines: readonly OrderLine[]): boolean {
  if (outcome !== "order") return true;
  return lines.length > 0 && lines.every((line) => lineThousandths(line) !== null);
}

export interface VisitDraft {
  stop: Pick<VisitStop, "personId" | "routeId">;
  outcome: VisitOutcome;
  lines: readonly OrderLine[];
  cash: RialAmount | null;
  note: string;
  position: Position | null;
  /** The first active cash box, when there is one. */
  cashBoxId?: string | null;
  at?: Date;
}

/**
 * The visit as it is queued or posted: the order only for "order", and one
 * cash line (in the wire form of every payment) for an amount above zero
 * unless the shop was closed.
 */
export function buildVisit(draft: VisitDraft): FieldVisit {
  const { outcome } = draft;
  const payments =
    outcome !== "closed" && draft.cash !== null && draft.cash > 0n
      ? serializePayments([{ method: "cash", amount: draft.cash, cashBoxId: draft.cashBoxId ?? undefined }])
      : [];
  return {
    personId: draft.stop.personId,
    routeId: draft.stop.routeId,
    at: (draft.at ?? new Date()).toISOString(),
    lat: draft.position?.lat ?? null,
    lng: draft.position?.lng ?? null,
    result: outcome,
    note: draft.note,
    order:
      outcome === "order"
        ? {
            lines: draft.lines.map((line) => {
              const read = readTypedNumber(line.qtyText, "quantity");
              return { itemId: line.itemId, qty: read.ok ? read.text : line.qtyText };
            }),
          }
        : null,
    payments,
  };
}

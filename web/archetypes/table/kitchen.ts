import type { EntityId } from "@/shared/vocabulary";
import type { KitchenStatus, OrderType } from "@/framework/engines/tableService";

/** One line on the kitchen display. */
export interface KitchenLine {
  id: EntityId;
  orderNumber: string;
  table: string | null;
  type: OrderType;
  qty: string;
  name: string;
  note: string;
  status: KitchenStatus;
  minutes: number;
  /** The states the line may move to; the service may leave it out (no move offered). */
  next?: KitchenStatus[] | null;
}

/** A ticket turns late once its longest-waiting line has waited this long. */
export const LATE_MINUTES = 15;
export const KITCHEN_KEY = "kitchen";
export const KITCHEN_REFETCH_MS = 10_000;

export interface KitchenTicket {
  orderNumber: string;
  lines: KitchenLine[];
  minutes: number;
  late: boolean;
}

/** The lines as one ticket per order number, in the order the numbers first occur. */
export function kitchenTickets(lines: readonly KitchenLine[]): KitchenTicket[] {
  const byNumber = new Map<string, KitchenLine[]>();
  for (const line of lines) {
    const list = byNumber.get(line.orderNumber);
    if (list) list.push(line);
    else byNumber.set(line.orderNumber, [line]);
  }
  return [...byNumber].map(([orderNumber, group]) => {
    const minutes = Math.max(...group.map((l) => l.minutes));
    return { orderNumber, lines: group, minutes, late: minutes >= LATE_MINUTES };
  });
}

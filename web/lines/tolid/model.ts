import { formatMeasure, parseScaled, scaledToText, type NumberFieldRule } from "@/framework/value";

/** A production order as the floor shows it. */
export interface FloorOrder {
  id: string;
  number: number | string;
  item: string;
  status: "planned" | "in-progress" | "done";
  plannedQty: string;
  producedQty: string;
  wip: string;
  unitCost: string | null;
  rejectQty: string | number | null;
  scrapRate: number;
  lossAmount: string;
  dueDate: string | null;
}

/** A work centre's load over the chosen horizon. */
export interface WorkCenter {
  id: string;
  name: string;
  hoursPerDay: number;
  requiredHours: number;
  availableHours: number;
  loadPct: number;
  daysNeeded: number;
}

export interface PlantFloor {
  orders: FloorOrder[];
  centers: WorkCenter[];
}

/** What the planned orders need of each material. */
export interface MaterialRequirements {
  orders: number;
  rows: Array<{ itemId: string; item: string; need: number; stock: number; shortage: number; lastPrice: string | null }>;
}

/** Hours of a work centre's day: two decimals, "/" read as the point. */
export const HOURS_RULE: NumberFieldRule = { decimals: 2, slashDecimal: true };

export const muted = "text-gray-600 dark:text-gray-400";

/** A quantity, hours or percentage: at most three fraction digits, grouped by "٬", Persian digits. */
export const floorNumber = (value: number | string | null | undefined) => formatMeasure(value, { maxDecimals: 3, grouped: true }).replace(".", "٫");

/** Planned minus produced, exact in thousandths, never below 0; "" when the figures cannot be read. */
export function remainingQty(order: Pick<FloorOrder, "plannedQty" | "producedQty">): string {
  try {
    const left = parseScaled(order.plannedQty, 3) - parseScaled(order.producedQty, 3);
    return scaledToText(left > 0n ? left : 0n, 3);
  } catch {
    return "";
  }
}

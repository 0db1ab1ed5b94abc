import { readTypedNumber } from "@/framework/value";
import { productionVocabulary } from "@/framework/engines";
import type { BadgeTone } from "@/frame/ui";
import type { EntityId } from "@/shared/vocabulary";


export type QtyReading = { ok: true; text: string } | { ok: false; error: string | null };

/**
 * Reads a typed production quantity by the page's rule (Persian digits and
 * "٫" folded by the one reader). `zero` admits 0, as the product delivery
 * does; otherwise the quantity must be above 0. An empty box is refused
 * without a message.
 */
export function readProductionQty(text: string, { zero = false } = {}): QtyReading {
  const read = readTypedNumber(text, "plainQuantity");
  if (!read.ok) return { ok: false, error: read.error };
  if (read.value === null) return { ok: false, error: null };
  if (read.value === 0n && !zero) return { ok: false, error: "مقدار باید بیشتر از صفر باشد" };
  return { ok: true, text: read.text };
}

/** The quantity text to send, or null when the box does not hold a quantity above 0. */
export function positiveQty(text: string): string | null {
  const read = readProductionQty(text);
  return read.ok ? read.text : null;
}

export type ProductionStatus = (typeof productionVocabulary.PRODUCTION_STATUSES)[number];

const TONE: Record<ProductionStatus, BadgeTone> = { planned: "blue", "in-progress": "amber", done: "green", cancelled: "neutral" };

/** The order states as the status filter and badges show them. */
export const PRODUCTION_STATUS_MAP = Object.fromEntries(
  productionVocabulary.PRODUCTION_STATUSES.map((s) => [s, { label: productionVocabulary.PRODUCTION_STATUS_LABEL[s], tone: TONE[s] }]),
) as Record<ProductionStatus, { label: string; tone: BadgeTone }>;

export interface BomLine {
  itemId: EntityId;
  item: string;
  qty: string;
  wasteBp: number;
}

export interface Bom {
  id: EntityId;
  itemId: EntityId;
  item: string;
  name: string;
  isDefault: boolean;
  outputQty: string;
  standardUnitCost: string;
  laborCost: string;
  overheadCost: string;
  lines: BomLine[];
}

export interface PlanRow {
  itemId: EntityId;
  item: string;
  hasBom?: boolean;
  need: string;
  stock: string;
  shortage: string;
  cost?: string;
}

export interface MaterialPlan {
  direct: PlanRow[];
  raw: PlanRow[];
}

export interface ProductionOrderRow {
  id: EntityId;
  number: string;
  item: string;
  plannedQty: string;
  producedQty: string;
  wip: string;
  unitCost: string | null;
  status: ProductionStatus;
}

export interface OrderMaterial {
  itemId: EntityId;
  item: string;
  standard: string;
  issued: string;
  remaining: string;
  variance: string;
}

export interface ProductionOrder {
  number: string;
  item: string;
  bom: string;
  status: ProductionStatus;
  materialCost: string;
  appliedCost: string;
  outputCost: string;
  wip: string;
  materials: OrderMaterial[];
}

export const BOMS_KEY = ["boms"] as const;
export const PROD_PLAN_KEY = "prod-plan";
export const PROD_ORDERS_KEY = "prod-orders";
export const PROD_ORDER_KEY = "prod-order";
/** Every change on the page marks these stale. */
export const PRODUCTION_WRITE_KEYS = [[PROD_ORDERS_KEY], [PROD_ORDER_KEY], BOMS_KEY, [PROD_PLAN_KEY]];

/** Whether a quantity text from the service is zero ("0", "0.000"). */
export const isZeroQty = (text: string | null | undefined) => !text || /^-?0*(\.0*)?$/.test(text.trim());

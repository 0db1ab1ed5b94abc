import { z } from "zod";
import { apiRead, apiRequest } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { MoneyRequest } from "@/shared/settlement";
import { tableServiceEngine } from "@/framework/engines";
import type { KitchenStatus, ModifierChoice, OrderType } from "@/framework/engines/tableService";
import type { ModifierGroup } from "./modifiers";
import { parseScaled, previewLineAmount, readTypedNumber, scaledToText, type RialAmount, serviceRialOrZero } from "@/framework/value";

/** A table of the hall, with its open order when it has one. */
export interface DiningTable {
  id: EntityId;
  name: string;
  /** The hall section the table stands in. */
  area: string;
  seats: number;
  order: { id: EntityId; total: string; ready: number } | null;
}

export interface TableOrderLine {
  id: EntityId;
  name: string;
  qty: string;
  unitPrice: string;
  modifierPrice?: string | null;
  /** An array when the line has no chosen options; else the options with their label. */
  modifiers: unknown[] | { label?: string | null } | null;
  note?: string | null;
  kitchenStatus: KitchenStatus;
  invoiceId?: EntityId | null;
}

/** An open order of the hall, takeaway or delivery. */
export interface TableOrder {
  id: EntityId;
  number: string;
  type: OrderType;
  tableName: string | null;
  /** An online order whose invoice was issued when it was placed. */
  prepaid: boolean;
  channel?: string | null;
  deliveryFee?: string | null;
  lines: TableOrderLine[];
}

export interface DeliveryZoneSetting {
  name: string;
  fee: string;
  freeAbove?: string;
}

export interface TableSettings {
  serviceBp: number;
  zones: DeliveryZoneSetting[];
  menu?: { enabled: boolean; categoryIds?: EntityId[] | null } | null;
}

export interface Recipe {
  ingredients: { itemId: EntityId; qty: string }[];
  yields: number;
  station?: string | null;
}

/** One order line as it goes to the service. */
export interface OrderLineInput {
  itemId: EntityId;
  /** The quantity as decimal text. */
  qty: string;
  note?: string;
  modifiers?: ModifierChoice[];
}

export const DINING_TABLES_KEY = ["dining-tables"] as const;
export const TABLE_ORDERS_KEY = ["table-orders"] as const;
export const TABLE_SETTINGS_KEY = ["table-settings"] as const;
/** What every order change makes stale. */
export const ORDER_KEYS = [DINING_TABLES_KEY, TABLE_ORDERS_KEY];
/** The hall follows other terminals by reading tables and orders again this often. */
export const HALL_REFETCH_MS = 15_000;

const seg = (id: EntityId) => encodeURIComponent(String(id));


/** The wire form of an order line: the note and the options only when there are any. */
export function orderLineBody(line: { itemId: EntityId; qty: string; note?: string | null; modifiers?: ModifierChoice[] }): OrderLineInput {
  const body: OrderLineInput = { itemId: line.itemId, qty: line.qty };
  const note = (line.note ?? "").trim();
  if (note) body.note = note;
  if (line.modifiers && line.modifiers.length > 0) body.modifiers = line.modifiers;
  return body;
}

export interface NewOrder {
  type: OrderType;
  /** Left out for counter orders that never sit at a table. */
  tableId?: EntityId | null;
  lines: OrderLineInput[];
  /** Delivery only. */
  address?: string | null;
  zone?: string | null;
}

/** Opens an order; a delivery carries its address and zone. */
export function createOrder(order: NewOrder): Promise<{ id: EntityId }> {
  const body: Record<string, unknown> = { type: order.type };
  if (order.tableId !== undefined) body.tableId = order.tableId;
  body.lines = order.lines;
  if (order.type === "delivery") {
    body.address = order.address ?? null;
    body.zone = order.zone ?? null;
  }
  return apiRequest<{ id: EntityId }>("/x/table/orders", { method: "POST", body });
}

export const addOrderLines = (orderId: EntityId, lines: OrderLineInput[]) =>
  apiRequest(`/x/table/orders/${seg(orderId)}/lines`, { method: "POST", body: { lines } });

/** An option group as the options dialog draws it: its options are listed, its limits checked. */
const modifierGroupSchema = wireRecord<ModifierGroup>({
  id: entityId,
  name: z.string(),
  minSelect: z.number(),
  maxSelect: z.number(),
  options: z.array(z.object({ name: z.string(), price: z.string() }).passthrough()),
});

/**
 * GET /x/table/modifiers/item/{id}: the option groups an item is sold with;
 * without them it is sold plain. A failed or unreadable answer counts as none.
 */
export const fetchItemModifiers = (itemId: EntityId): Promise<ModifierGroup[]> =>
  apiRead(wireList(modifierGroupSchema), `/x/table/modifiers/item/${seg(itemId)}`).catch(() => []);

export const moveKitchenLine = (lineId: EntityId, to: KitchenStatus) =>
  apiRequest(`/x/table/kitchen/lines/${seg(lineId)}`, { method: "POST", body: { to } });

/** The amount the service will settle for the whole order, or for the given lines. */
export const previewCheckout = (orderId: EntityId, lineIds?: EntityId[]) =>
  apiRequest<{ total: string }>(`/x/table/orders/${seg(orderId)}/checkout/preview`, {
    method: "POST",
    body: lineIds ? { lineIds } : {},
  });

/** The path of an order's checkout; the settlement adds the payments (and its key) to `checkoutBody`. */
export const checkoutPath = (orderId: EntityId) => `/x/table/orders/${seg(orderId)}/checkout`;
/** `payFirst`: the order is paid before the kitchen prepares it. */
export function checkoutBody(lineIds?: EntityId[], options: { payFirst?: boolean } = {}): Record<string, unknown> {
  const body: Record<string, unknown> = lineIds ? { lineIds } : {};
  if (options.payFirst) body.payFirst = true;
  return body;
}

export interface CheckoutAnswer {
  invoice: { number: string | number };
  closed: boolean;
}

/** The checkout as one money request, for pages that send it through their own settlement. */
export function checkoutRequest(
  orderId: EntityId,
  payments: unknown[],
  lineIds?: EntityId[],
  options: { payFirst?: boolean } = {},
): MoneyRequest {
  return { path: checkoutPath(orderId), body: { ...checkoutBody(lineIds, options), payments } };
}

export const deliverOrder = (orderId: EntityId) => apiRequest(`/x/table/orders/${seg(orderId)}/deliver`, { method: "POST" });

export const addTable = (table: { name: string; area: string; seats: number }) =>
  apiRequest("/x/table/tables", { method: "POST", body: table });

export const saveTableSettings = (settings: { serviceBp: number; zones: DeliveryZoneSetting[]; menu: { enabled: boolean; categoryIds: EntityId[] } }) =>
  apiRequest("/x/table/settings", { method: "PUT", body: settings });

/** GET /x/table/recipes/{itemId}: a dish's recipe; a 404 means it has none yet. */
export const fetchRecipe = (itemId: EntityId) => apiRequest<Recipe>(`/x/table/recipes/${seg(itemId)}`);

/** GET /items/{id}: an ingredient's name, to draw a stored recipe. */
export const fetchIngredientName = (itemId: EntityId) => apiRequest<{ name: string }>(`/items/${seg(itemId)}`).then((it) => it.name);

/** Body of a recipe: each ingredient's quantity per dish as decimal text, made one at a time, the kitchen station or none. */
export interface RecipeBody {
  ingredients: { itemId: EntityId; qty: string }[];
  yields: number;
  station: string | null;
}

/** PUT /x/table/recipes/{itemId}: a dish's recipe stored (what a sale takes from stock). */
export const saveRecipe = (itemId: EntityId, body: RecipeBody) => apiRequest(`/x/table/recipes/${seg(itemId)}`, { method: "PUT", body });

// ---- what the hall shows ------------------------------------------------------

/** The hall's sections, in the order they first occur, each with its tables. */
export function hallAreas(tables: readonly DiningTable[]): { area: string; tables: DiningTable[] }[] {
  const byArea = new Map<string, DiningTable[]>();
  for (const t of tables) {
    const list = byArea.get(t.area);
    if (list) list.push(t);
    else byArea.set(t.area, [t]);
  }
  return [...byArea].map(([area, list]) => ({ area, tables: list }));
}

/** The options label of an order line; empty when it has no chosen options. */
export function lineOptionsLabel(line: Pick<TableOrderLine, "modifiers">): string {
  const m = line.modifiers;
  if (!m || Array.isArray(m)) return "";
  return m.label ?? "";
}

/** An order type's name as the hall shows it ("بیرون‌بر", "پیک"); an unknown type as it came. */
export const orderTypeLabel = (type: OrderType): string => tableServiceEngine.ORDER_TYPE_LABEL[type] ?? type;

/** Lines still to settle: neither cancelled nor invoiced. */
export function openLines(order: TableOrder): TableOrderLine[] {
  return order.lines.filter((l) => l.kitchenStatus !== "cancelled" && !l.invoiceId);
}

/** A service amount; one that is missing or unreadable counts as 0. */
const amount: (text: string | null | undefined) => bigint = serviceRialOrZero;

export interface OrderTotals {
  subtotal: RialAmount;
  service: RialAmount;
  delivery: RialAmount;
  payable: RialAmount;
}

/**
 * The figures the order card shows: the open lines at their price with
 * options, the service charge on dine-in orders, the delivery fee. The amount
 * settled is the service's preview, never these.
 */
export function orderTotals(order: TableOrder, serviceBp: number): OrderTotals {
  const subtotal = openLines(order).reduce(
    (sum, l) => sum + previewLineAmount(l.qty, amount(l.unitPrice) + amount(l.modifierPrice)),
    0n,
  );
  let service = 0n;
  if (order.type === "dine-in" && serviceBp) {
    try {
      service = tableServiceEngine.serviceCharge(subtotal, serviceBp);
    } catch {
      service = 0n;
    }
  }
  const delivery = amount(order.deliveryFee);
  return { subtotal, service, delivery, payable: subtotal + service + delivery };
}

// ---- the cart -----------------------------------------------------------------

/** A line not yet sent to the kitchen. */
export interface CartLine {
  key: number;
  item: { id: EntityId; name: string };
  /** The quantity as typed. */
  qtyText: string;
  note: string;
  modifiers: ModifierChoice[];
  label: string;
  extra: RialAmount;
}


/**
 * The quantity of a cart line as sent: what was typed when it reads as a
 * number of at least 1, else 1. Text the reader refuses is refused here too
 * (with its message), never sent as 1.
 */
export function cartQty(qtyText: string): { ok: true; qty: string } | { ok: false; error: string } {
  const read = readTypedNumber(qtyText, "quantity");
  if (!read.ok) return read;
  if (read.value === null || read.value < 1000n) return { ok: true, qty: "1" };
  return { ok: true, qty: read.text };
}

/**
 * Adds one of an item to the cart: a line of the same item without a note and
 * with the same options label grows by 1; otherwise a new line of 1.
 */
export function addToCart(cart: readonly CartLine[], added: Omit<CartLine, "key" | "qtyText" | "note">, key: number): CartLine[] {
  const same = cart.findIndex(
    (l) => String(l.item.id) === String(added.item.id) && l.note.trim() === "" && l.label === added.label,
  );
  if (same < 0) return [...cart, { ...added, key, qtyText: "1", note: "" }];
  const line = cart[same];
  const read = cartQty(line.qtyText);
  const now = read.ok ? parseScaled(read.qty, 3) : 1000n;
  return cart.map((l, i) => (i === same ? { ...l, qtyText: scaledToText(now + 1000n, 3) } : l));
}

// ---- settings -----------------------------------------------------------------

/** The zones as the settings box shows them: "name:fee[:freeAbove]" joined with "، ". */
export function zonesText(zones: readonly DeliveryZoneSetting[] | null | undefined): string {
  return (zones ?? []).map((z) => [z.name, z.fee, ...(z.freeAbove ? [z.freeAbove] : [])].join(":")).join("، ");
}


/**
 * Reads the zones box: parts split at runs of "،", "," and line breaks, each
 * "name:fee[:freeAbove]" trimmed; the fee "0" when missing, `freeAbove` only
 * when a third value is given. Amounts go through the one reader, so Persian
 * digits read as the box's hint shows them; an unreadable amount refuses the
 * whole text with the reader's message.
 */
export function parseZones(text: string): { ok: true; zones: DeliveryZoneSetting[] } | { ok: false; error: string } {
  const zones: DeliveryZoneSetting[] = [];
  const parts = text
    .split(/[،,\r\n]+/)
    .map((p) => p.trim())
    .filter((p) => p !== "");
  for (const part of parts) {
    const [name = "", feeText = "", freeText] = part.split(":").map((s) => s.trim());
    const fee = readTypedNumber(feeText, "count");
    if (!fee.ok) return fee;
    const zone: DeliveryZoneSetting = { name, fee: fee.value === null ? "0" : fee.text };
    if (freeText !== undefined && freeText !== "") {
      const free = readTypedNumber(freeText, "count");
      if (!free.ok) return free;
      zone.freeAbove = free.text;
    }
    zones.push(zone);
  }
  return { ok: true, zones };
}

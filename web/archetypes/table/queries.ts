import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, invalidateAfterWrite } from "@/frame/api";
import type { KitchenStatus } from "@/framework/engines/tableService";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { KITCHEN_KEY, KITCHEN_REFETCH_MS, type KitchenLine } from "./kitchen";
import {
  DINING_TABLES_KEY,
  HALL_REFETCH_MS,
  ORDER_KEYS,
  TABLE_ORDERS_KEY,
  TABLE_SETTINGS_KEY,
  addOrderLines,
  addTable,
  checkoutBody,
  checkoutPath,
  createOrder,
  deliverOrder,
  moveKitchenLine,
  saveRecipe,
  saveTableSettings,
  type DiningTable,
  type NewOrder,
  type OrderLineInput,
  type RecipeBody,
  type TableOrder,
  type TableOrderLine,
  type TableSettings,
} from "./orders";

const optionalText = z.string().nullable().optional();

/** A table of the hall: an empty one shows its seats, a busy one its order's total and ready lines. */
const tableSchema = wireRecord<DiningTable>({
  id: entityId,
  name: z.string(),
  area: optionalText,
  seats: z.number(),
  order: z.object({ id: entityId, total: optionalText, ready: z.number() }).passthrough().nullable().optional(),
});

const orderLineSchema = wireRecord<TableOrderLine>({
  id: entityId,
  name: z.string(),
  qty: quantityValue,
  unitPrice: optionalText,
  modifierPrice: optionalText,
  note: optionalText,
  kitchenStatus: z.string(),
  invoiceId: entityId.nullable().optional(),
});

/** An open order: its number and type name it in the hall's lists and titles. */
const orderSchema = wireRecord<TableOrder>({
  id: entityId,
  number: textOrNumber,
  type: z.string(),
  tableName: optionalText,
  prepaid: z.boolean().nullable().optional(),
  channel: optionalText,
  deliveryFee: optionalText,
  lines: z.array(orderLineSchema),
});

const settingsSchema = wireRecord<TableSettings>({
  serviceBp: z.number().nullable().optional(),
  zones: z
    .array(z.object({ name: z.string(), fee: z.string(), freeAbove: optionalText }).passthrough())
    .nullable()
    .optional(),
});

/** A line on the kitchen display: grouped by its order number, drawn with its quantity and wait. */
const kitchenLineSchema = wireRecord<KitchenLine>({
  id: entityId,
  orderNumber: z.string(),
  table: optionalText,
  type: z.string(),
  qty: quantityValue,
  name: z.string(),
  note: optionalText,
  status: z.string(),
  minutes: z.number(),
  next: z.array(z.string()).nullable().optional(),
});

export const tableKeys = {
  tables: DINING_TABLES_KEY,
  orders: TABLE_ORDERS_KEY,
  settings: TABLE_SETTINGS_KEY,
  kitchen: [KITCHEN_KEY] as const,
  kitchenStation: (station: string) => [KITCHEN_KEY, station] as const,
};

/** GET /x/table/tables, read again every few seconds to follow other terminals. */
export const diningTablesQuery = () =>
  queryOptions({
    queryKey: tableKeys.tables,
    queryFn: () => apiRead(wireList(tableSchema), "/x/table/tables"),
    refetchInterval: HALL_REFETCH_MS,
  });

/** GET /x/table/orders: the open orders of the hall, takeaway and delivery, read again like the tables. */
export const tableOrdersQuery = () =>
  queryOptions({
    queryKey: tableKeys.orders,
    queryFn: () => apiRead(wireList(orderSchema), "/x/table/orders"),
    refetchInterval: HALL_REFETCH_MS,
  });

/** GET /x/table/settings: the service charge and the delivery zones. */
export const tableSettingsQuery = () =>
  queryOptions({ queryKey: tableKeys.settings, queryFn: () => apiRead(settingsSchema, "/x/table/settings") });

/** GET /x/table/kitchen of one station ("" for every station, which sends none). */
export const kitchenQuery = (station: string) =>
  queryOptions({
    queryKey: tableKeys.kitchenStation(station),
    queryFn: () => apiRead(wireList(kitchenLineSchema), "/x/table/kitchen", { query: station ? { station } : {} }),
    refetchInterval: KITCHEN_REFETCH_MS,
  });

/** A line moved on from the kitchen display (preparing, ready), and the kitchen's tickets read again. */
export async function advanceKitchenLine(qc: QueryClient, lineId: EntityId, to: KitchenStatus): Promise<void> {
  await moveKitchenLine(lineId, to);
  await invalidateAfterWrite(qc, tableKeys.kitchen);
}

// ---- the hall's writes --------------------------------------------------------
// Each sends its request and marks stale what it changed (and the dashboard).

/** POST /x/table/orders: an order opened with its first lines (a delivery with its address and zone); the tables and orders go stale. */
export async function openTableOrder(qc: QueryClient, order: NewOrder): Promise<{ id: EntityId }> {
  const answer = await createOrder(order);
  await invalidateAfterWrite(qc, ...ORDER_KEYS);
  return answer;
}

/** POST /x/table/orders/{id}/lines: lines added to an open order and sent to the kitchen; the tables and orders go stale. */
export async function addToTableOrder(qc: QueryClient, orderId: EntityId, lines: OrderLineInput[]): Promise<void> {
  await addOrderLines(orderId, lines);
  await invalidateAfterWrite(qc, ...ORDER_KEYS);
}

/** POST /x/table/kitchen/lines/{id} from the hall: a ready line served, or a line not yet made cancelled; the tables and orders go stale. */
export async function moveOrderLine(qc: QueryClient, lineId: EntityId, to: KitchenStatus): Promise<void> {
  await moveKitchenLine(lineId, to);
  await invalidateAfterWrite(qc, ...ORDER_KEYS);
}

/** POST /x/table/orders/{id}/deliver: an online order, paid when placed, handed to the courier and closed. */
export async function deliverOnlineOrder(qc: QueryClient, orderId: EntityId): Promise<void> {
  await deliverOrder(orderId);
  await invalidateAfterWrite(qc, ...ORDER_KEYS);
}

/**
 * POST /x/table/orders/{id}/checkout, settled: the whole order, or the lines
 * given, paid with the payments under `payments` and one key; its invoice is
 * issued, and the tables and orders go stale.
 */
export function payTableSettlement(orderId: EntityId, lineIds?: EntityId[]): SettlementWrite {
  return { path: checkoutPath(orderId), body: checkoutBody(lineIds), member: "payments", invalidate: ORDER_KEYS };
}

/** A new table of the hall: its name, section and seats. */
export type NewDiningTable = Parameters<typeof addTable>[0];

/** POST /x/table/tables: a table added to the hall; the tables go stale. */
export async function addDiningTable(qc: QueryClient, table: NewDiningTable): Promise<void> {
  await addTable(table);
  await invalidateAfterWrite(qc, DINING_TABLES_KEY);
}

/** What the hall's settings save: the service charge, the delivery zones and the public menu. */
export type HallSettingsBody = Parameters<typeof saveTableSettings>[0];

/** PUT /x/table/settings: the service charge, delivery zones and public menu stored; the settings go stale. */
export async function saveHallSettings(qc: QueryClient, settings: HallSettingsBody): Promise<void> {
  await saveTableSettings(settings);
  await invalidateAfterWrite(qc, TABLE_SETTINGS_KEY);
}

/** PUT /x/table/recipes/{itemId}: a dish's recipe stored. The hall holds no recipe in its lists: only the dashboard goes stale. */
export async function saveDishRecipe(qc: QueryClient, itemId: EntityId, body: RecipeBody): Promise<void> {
  await saveRecipe(itemId, body);
  await invalidateAfterWrite(qc);
}

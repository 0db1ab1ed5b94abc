import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, invalidateAfterWrite } from "@/frame/api";
import type { KitchenStatus } from "@/framework/engines/tableService";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { KITCHEN_KEY, KITCHEN_REFETCH_MS, type KitchenLine } from "./kitchen";
import {
  DINING_TABLES_KEY,
  HALL_REFETCH_MS,
  TABLE_ORDERS_KEY,
  TABLE_SETTINGS_KEY,
  moveKitchenLine,
  type DiningTable,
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

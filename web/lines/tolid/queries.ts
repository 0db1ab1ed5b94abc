import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FloorOrder, MaterialRequirements, PlantFloor, WorkCenter } from "./model";

export const PLANT_MRP_KEY = ["plant-mrp"] as const;
const requirementSchema = wireRecord<MaterialRequirements["rows"][number]>({
  itemId: entityId,
  item: z.string(),
  need: z.number(),
  stock: z.number(),
  shortage: z.number(),
  lastPrice: rialText.nullable(),
});

const materialRequirementsSchema = wireRecord<MaterialRequirements>({ orders: z.number(), rows: wireList(requirementSchema) });

export const plantMrpQuery = () =>
  queryOptions({ queryKey: PLANT_MRP_KEY, queryFn: () => apiRead(materialRequirementsSchema, "/tolid/mrp") });

export const PLANT_FLOOR_KEY = ["plant-floor"] as const;

/** An order; its rejects are 0 or empty when there are none, and a status with no badge is shown as it came. */
const floorOrderSchema = wireRecord<FloorOrder>({
  id: entityId,
  number: z.union([z.number(), z.string()]),
  item: z.string(),
  status: z.string(),
  plannedQty: quantityText,
  producedQty: quantityText,
  wip: rialText,
  unitCost: rialText.nullable(),
  rejectQty: z.union([z.number(), quantityText, z.literal("")]).nullable(),
  scrapRate: z.number(),
  lossAmount: rialText,
  dueDate: z.string().nullable(),
});

const workCenterSchema = wireRecord<WorkCenter>({
  id: entityId,
  name: z.string(),
  hoursPerDay: z.number(),
  requiredHours: z.number(),
  availableHours: z.number(),
  loadPct: z.number(),
  daysNeeded: z.number(),
});

const floorSchema = wireRecord<PlantFloor>({ orders: wireList(floorOrderSchema), centers: wireList(workCenterSchema) });

/** The orders and work centres over the next `days` days. */
export const plantFloorQuery = (days: number) =>
  queryOptions({ queryKey: [...PLANT_FLOOR_KEY, days], queryFn: () => apiRead(floorSchema, "/tolid/floor", { query: { days } }) });

/** After any write of the plant floor: the floor and the material requirements go stale. */
const floorWritten = (qc: QueryClient) => invalidateAfterWrite(qc, PLANT_FLOOR_KEY, PLANT_MRP_KEY);

/**
 * A delivery from a production order: good and rejected quantities as typed
 * decimal text, the reason only with rejects, whether the rejects are
 * abnormal (their cost goes to expense), and whether the order closes.
 */
export interface FloorDeliveryBody {
  good: string;
  reject: string;
  reason?: string;
  abnormal: boolean;
  final: boolean;
}

/** POST /tolid/orders/{id}/deliver: answers the abnormal loss posted, if any. */
export async function deliverProductionOrder(qc: QueryClient, orderId: string, body: FloorDeliveryBody): Promise<{ loss?: string }> {
  const answer = await apiRequest<{ loss?: string }>(`/tolid/orders/${orderId}/deliver`, { method: "POST", body });
  await floorWritten(qc);
  return answer;
}

/** POST /tolid/centers: a work centre and its working hours a day. */
export async function addWorkCenter(qc: QueryClient, body: { name: string; hoursPerDay: number }): Promise<void> {
  await apiRequest("/tolid/centers", { method: "POST", body });
  await floorWritten(qc);
}

/** PUT /tolid/routes/{item}: replaces the item's whole route, each step's minutes per unit at a work centre. */
export async function saveItemRoute(qc: QueryClient, itemId: string, body: { steps: Array<{ workCenterId: string; minutesPerUnit: number }> }): Promise<void> {
  await apiRequest(`/tolid/routes/${itemId}`, { method: "PUT", body });
  await floorWritten(qc);
}

/** POST /tolid/mrp/purchase-order: a purchase order of the shortages from one supplier; answers its number. */
export async function orderShortages(
  qc: QueryClient,
  body: { supplierId: string | number; lines: Array<{ itemId: string; qty: string; unitPrice: string }> },
): Promise<{ number?: unknown }> {
  const answer = await apiRequest<{ number?: unknown }>("/tolid/mrp/purchase-order", { method: "POST", body });
  await floorWritten(qc);
  return answer;
}

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

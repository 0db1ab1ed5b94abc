import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MaterialRequirements, PlantFloor } from "./model";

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

const floorSchema = wireRecord<PlantFloor>({
  orders: z.array(z.object({ id: entityId }).passthrough()),
  centers: z.array(z.object({ id: entityId }).passthrough()),
});

/** The orders and work centres over the next `days` days. */
export const plantFloorQuery = (days: number) =>
  queryOptions({ queryKey: [...PLANT_FLOOR_KEY, days], queryFn: () => apiRead(floorSchema, "/tolid/floor", { query: { days } }) });

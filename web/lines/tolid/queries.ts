import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireRecord } from "@/framework/value/wire";
import type { MaterialRequirements, PlantFloor } from "./model";

export const PLANT_MRP_KEY = ["plant-mrp"] as const;
export const plantMrpQuery = () =>
  queryOptions({ queryKey: PLANT_MRP_KEY, queryFn: () => apiRead(wireRecord<MaterialRequirements>({}), "/tolid/mrp") });

export const PLANT_FLOOR_KEY = ["plant-floor"] as const;

const floorSchema = wireRecord<PlantFloor>({
  orders: z.array(z.object({ id: entityId }).passthrough()),
  centers: z.array(z.object({ id: entityId }).passthrough()),
});

/** The orders and work centres over the next `days` days. */
export const plantFloorQuery = (days: number) =>
  queryOptions({ queryKey: [...PLANT_FLOOR_KEY, days], queryFn: () => apiRead(floorSchema, "/tolid/floor", { query: { days } }) });

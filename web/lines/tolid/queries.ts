import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { MaterialRequirements } from "./FloorPage";

export const PLANT_MRP_KEY = ["plant-mrp"] as const;
export const plantMrpQuery = () =>
  queryOptions({ queryKey: PLANT_MRP_KEY, queryFn: () => apiRead(wireRecord<MaterialRequirements>({}), "/tolid/mrp") });

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { ITEM_KEY, VEHICLES_KEY, VEHICLE_KEY, type PartFitment, type VehicleModel, type VehicleParts } from "./model";

/** The keys the pages invalidate: every vehicle list, every vehicle's parts, one vehicle, one part. */
export const yadakKeys = {
  vehicles: [VEHICLES_KEY] as const,
  vehicleParts: [VEHICLE_KEY] as const,
  vehicle: (id: string) => [VEHICLE_KEY, id] as const,
  item: (itemId: string) => [ITEM_KEY, itemId] as const,
};

const vehiclesSchema = wireList(wireRecord<VehicleModel>({ id: entityId }));

/** The vehicles matching a search (blank: all); with `all`, the inactive ones too. */
export const searchVehicles = (search: string, all: boolean) =>
  apiRead(vehiclesSchema, "/yadak/vehicles", {
    query: { ...(search.trim() ? { search: search.trim() } : {}), ...(all ? { all: "1" } : {}) },
  });

/** The vehicle list of the page: every vehicle, inactive ones too. */
export const vehiclesQuery = (search: string) =>
  queryOptions({ queryKey: [VEHICLES_KEY, search], queryFn: () => searchVehicles(search, true) });

/** The active vehicles matching a search, for linking a part to many at once. */
export const activeVehiclesQuery = (search: string) =>
  queryOptions({ queryKey: [VEHICLES_KEY, search, "active"], queryFn: () => searchVehicles(search, false) });

const vehiclePartsSchema = wireRecord<VehicleParts>({
  vehicle: z.object({ id: entityId }).passthrough(),
  parts: z.array(z.object({ fitmentId: entityId }).passthrough()),
});

/** One vehicle with the parts that fit it. */
export const vehiclePartsQuery = (id: string) =>
  queryOptions({ queryKey: yadakKeys.vehicle(id), queryFn: () => apiRead(vehiclePartsSchema, `/yadak/vehicles/${id}/parts`) });

const fitmentSchema = wireRecord<PartFitment>({
  vehicles: z.array(z.object({ fitmentId: entityId }).passthrough()),
  codes: z.array(z.object({ id: entityId }).passthrough()),
});

/** One part: the vehicles it fits and its codes. */
export const partFitmentQuery = (itemId: string) =>
  queryOptions({ queryKey: yadakKeys.item(itemId), queryFn: () => apiRead(fitmentSchema, `/yadak/items/${itemId}`) });

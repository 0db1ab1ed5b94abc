import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { ITEM_KEY, VEHICLES_KEY, VEHICLE_KEY, type PartCode, type PartFitment, type VehicleModel, type VehicleParts } from "./model";

/** The keys the pages invalidate: every vehicle list, every vehicle's parts, one vehicle, one part. */
export const yadakKeys = {
  vehicles: [VEHICLES_KEY] as const,
  vehicleParts: [VEHICLE_KEY] as const,
  vehicle: (id: string) => [VEHICLE_KEY, id] as const,
  item: (itemId: string) => [ITEM_KEY, itemId] as const,
};

/** A vehicle model's members, as the list and a vehicle's parts both send them. */
const vehicleFields = {
  id: entityId,
  make: z.string(),
  title: z.string(),
  model: z.string(),
  trim: z.string(),
  engine: z.string(),
  yearFrom: z.number().nullable(),
  yearTo: z.number().nullable(),
  aliases: z.array(z.string()),
  isActive: z.boolean(),
};

const vehiclesSchema = wireList(wireRecord<VehicleModel>({ ...vehicleFields, parts: z.number() }));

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
  vehicle: wireRecord<VehicleParts["vehicle"]>(vehicleFields),
  parts: wireList(
    wireRecord<VehicleParts["parts"][number]>({
      fitmentId: entityId,
      code: z.string(),
      name: z.string(),
      note: z.string(),
      brand: z.string().nullable(),
      stockQty: quantityValue,
      salePrice: rialText,
    }),
  ),
});

/** One vehicle with the parts that fit it. */
export const vehiclePartsQuery = (id: string) =>
  queryOptions({ queryKey: yadakKeys.vehicle(id), queryFn: () => apiRead(vehiclePartsSchema, `/yadak/vehicles/${id}/parts`) });

/** A part's fitments and codes; a code kind the page has no badge for is shown as it came. */
const fitmentSchema = wireRecord<PartFitment>({
  vehicles: wireList(
    wireRecord<PartFitment["vehicles"][number]>({
      fitmentId: entityId,
      make: z.string(),
      title: z.string(),
      yearFrom: z.number().nullable(),
      yearTo: z.number().nullable(),
    }),
  ),
  codes: wireList(wireRecord<PartCode>({ id: entityId, code: z.string(), brand: z.string(), kind: z.string() })),
});

/** One part: the vehicles it fits and its codes. */
export const partFitmentQuery = (itemId: string) =>
  queryOptions({ queryKey: yadakKeys.item(itemId), queryFn: () => apiRead(fitmentSchema, `/yadak/items/${itemId}`) });

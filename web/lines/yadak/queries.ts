import { queryOptions, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { ITEM_KEY, VEHICLES_KEY, VEHICLE_KEY, type CodeKind, type PartCode, type PartFitment, type VehicleModel, type VehicleParts } from "./model";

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

/** A vehicle model: make, model, trim and engine, the other names it is searched by, and its years (Jalali) when known. */
export interface VehicleBody {
  make: string;
  model: string;
  trim: string;
  engine: string;
  aliases: string[];
  isActive: boolean;
  yearFrom?: number;
  yearTo?: number;
}

/** PUT /yadak/vehicles/{id} for a model being edited, else POST /yadak/vehicles. */
export async function saveVehicle(qc: QueryClient, id: string | null, body: VehicleBody): Promise<void> {
  await apiRequest(id !== null ? `/yadak/vehicles/${id}` : "/yadak/vehicles", { method: id !== null ? "PUT" : "POST", body });
  await invalidateAfterWrite(qc, yadakKeys.vehicles, yadakKeys.vehicleParts);
}

/** POST /yadak/vehicles/seed: the common vehicle models added; answers how many. */
export async function seedVehicles(qc: QueryClient): Promise<{ added?: number }> {
  const answer = await apiRequest<{ added?: number }>("/yadak/vehicles/seed", { method: "POST" });
  await invalidateAfterWrite(qc, yadakKeys.vehicles);
  return answer;
}

/** POST /yadak/fitments: each part fits each vehicle; `stale` is the card it was done from. Answers how many were added. */
export async function linkFitments(qc: QueryClient, body: { itemIds: string[]; vehicleIds: string[] }, stale: QueryKey): Promise<number> {
  const answer = await apiRequest<{ added?: number }>("/yadak/fitments", { method: "POST", body });
  await invalidateAfterWrite(qc, stale, yadakKeys.vehicles);
  return answer?.added ?? 0;
}

/** DELETE /yadak/fitments/{id}: a part no longer listed as fitting a vehicle. */
export const fitmentPath = (fitmentId: string) => `/yadak/fitments/${fitmentId}`;

/** DELETE /yadak/codes/{id}: a part's OEM or cross code taken off. */
export const partCodePath = (codeId: string) => `/yadak/codes/${codeId}`;

/** DELETE of a fitment or a part code (`fitmentPath`, `partCodePath`); `stale` is the card it was done from. */
export async function removeFitmentOrCode(qc: QueryClient, path: string, stale: QueryKey): Promise<void> {
  await apiRequest(path, { method: "DELETE" });
  await invalidateAfterWrite(qc, stale, yadakKeys.vehicles);
}

/** POST /yadak/items/{id}/codes: an OEM or cross code of a part, with its brand. */
export async function addPartCode(qc: QueryClient, itemId: string, body: { code: string; brand: string; kind: CodeKind }): Promise<void> {
  await apiRequest(`/yadak/items/${itemId}/codes`, { method: "POST", body });
  await invalidateAfterWrite(qc, yadakKeys.item(itemId), yadakKeys.vehicles);
}

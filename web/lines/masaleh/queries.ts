import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { MaterialDelivery } from "./DeliveriesPage";
import type { Material } from "./model";

/** The yard's deliveries (by status) and its materials. */
export const masalehKeys = {
  deliveries: "masaleh-deliveries",
  materials: ["masaleh-materials"] as const,
};
export const MASALEH_DELIVERIES_KEY = masalehKeys.deliveries;
export const MASALEH_MATERIALS_KEY = masalehKeys.materials;

const deliverySchema = wireRecord<MaterialDelivery>({ id: entityId });
const materialSchema = wireRecord<Material>({ id: entityId });

/** The deliveries of one status filter (the open ones by default). */
export const deliveriesQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(masalehKeys.deliveries, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(deliverySchema), "/masaleh/deliveries", { query }) });
};

export const materialsQuery = () =>
  queryOptions({ queryKey: masalehKeys.materials, queryFn: () => apiRead(wireList(materialSchema), "/masaleh/materials") });

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MaterialDelivery } from "./DeliveriesPage";
import type { Material } from "./model";

/** The yard's deliveries (by status) and its materials. */
export const masalehKeys = {
  deliveries: "masaleh-deliveries",
  materials: ["masaleh-materials"] as const,
};
export const MASALEH_DELIVERIES_KEY = masalehKeys.deliveries;
export const MASALEH_MATERIALS_KEY = masalehKeys.materials;

/**
 * A delivery note; the truck, driver and phone read as empty when missing,
 * and a status the page has no tone for is drawn with the service's label.
 */
const deliverySchema = wireRecord<MaterialDelivery>({
  id: entityId,
  number: z.number(),
  createdAt: z.string(),
  customer: z.string(),
  address: z.string(),
  tons: quantityValue,
  trips: z.number(),
  freight: rialText.nullable(),
  truck: z.string().nullish(),
  driver: z.string().nullish(),
  phone: z.string().nullish(),
  invoice: wireRecord<NonNullable<MaterialDelivery["invoice"]>>({ number: z.number(), total: rialText }).nullable(),
  status: z.string(),
  statusLabel: z.string(),
});

const materialSchema = wireRecord<Material>({
  id: entityId,
  name: z.string(),
  unitKg: z.number(),
  units: wireList(wireRecord<Material["units"][number]>({ unitId: entityId.nullable(), name: z.string(), factor: quantityValue })),
});

/** The deliveries of one status filter (the open ones by default). */
export const deliveriesQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(masalehKeys.deliveries, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(deliverySchema), "/masaleh/deliveries", { query }) });
};

export const materialsQuery = () =>
  queryOptions({ queryKey: masalehKeys.materials, queryFn: () => apiRead(wireList(materialSchema), "/masaleh/materials") });

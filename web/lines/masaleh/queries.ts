import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Material, MaterialDelivery } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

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

/** What a write on the yard changes: the deliveries (every filter) and the materials. */
export const YARD_WRITES = [[MASALEH_DELIVERIES_KEY], MASALEH_MATERIALS_KEY];

/** Marks the deliveries and the materials stale after a write. */
export const yardWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...YARD_WRITES);

/** POST /masaleh/deliveries/{id}/status: the delivery note moved on (dispatched with its truck, delivered, cancelled). */
export const moveDelivery = (deliveryId: string, body: Record<string, unknown> & { to: string }) =>
  apiRequest(`/masaleh/deliveries/${deliveryId}/status`, { method: "POST", body });

/** What a sale with delivery comes to: the total, the tons and the truck trips. */
export interface SalePreview {
  total: string;
  tons: string | number;
  trips: number;
}

/** A sale with delivery: the customer, the load by material and unit, the address, the truck and the freight. */
export type YardSaleBody = {
  personId: string | null;
  lines: Array<{ itemId: string; unitId: string | null; qty: string | null }>;
  address: string;
  truck: string;
  driver: string;
  phone: string;
  capacityTon: number;
  freight: string | null;
};

/** POST /masaleh/sales/preview: the sale's total, tons and trips (nothing is written). */
export const previewYardSale = (body: YardSaleBody) => apiRequest<SalePreview>("/masaleh/sales/preview", { method: "POST", body });

/** POST /masaleh/sales: the sale and its delivery note, settled with the invoice (the settlement's own request). */
export const yardSaleRequest = (body: YardSaleBody): MoneyRequest => ({ path: "/masaleh/sales", body });

/** POST /masaleh/materials: a material with its base unit, weight per unit, pieces per pallet and price. */
export const createMaterial = (body: Record<string, unknown> & { name: string; baseUnit: string; price: string }) =>
  apiRequest("/masaleh/materials", { method: "POST", body });

/** `yardSaleRequest` settled, its payment lines under `payments`; `YARD_WRITES` and the dashboard go stale after it. */
export const yardSaleSettlement = (body: YardSaleBody): SettlementWrite => ({ ...yardSaleRequest(body), member: "payments", invalidate: YARD_WRITES });

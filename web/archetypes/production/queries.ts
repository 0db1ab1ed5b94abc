import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { BOMS_KEY, PRODUCTION_WRITE_KEYS, PROD_ORDERS_KEY, PROD_ORDER_KEY, PROD_PLAN_KEY } from "./model";
import type { Bom, BomLine, MaterialPlan, OrderMaterial, PlanRow, ProductionOrder, ProductionOrderRow } from "./model";

const optionalText = z.string().nullable().optional();

/** A bill of materials: its lines are drawn "<item> <qty>". */
const bomSchema = wireRecord<Bom>({
  id: entityId,
  itemId: entityId,
  item: z.string(),
  name: z.string(),
  outputQty: quantityValue,
  lines: z.array(wireRecord<BomLine>({ itemId: entityId, item: z.string(), qty: quantityValue })),
});

const planRowSchema = wireRecord<PlanRow>({
  itemId: entityId,
  item: z.string(),
  hasBom: z.boolean().nullable().optional(),
  need: quantityValue,
  stock: quantityValue,
  shortage: quantityValue,
  cost: optionalText,
});

const planSchema = wireRecord<MaterialPlan>({ direct: z.array(planRowSchema), raw: z.array(planRowSchema) });

const orderRowSchema = wireRecord<ProductionOrderRow>({
  id: entityId,
  number: textOrNumber,
  item: z.string(),
  plannedQty: quantityValue,
  producedQty: quantityValue,
  wip: optionalText,
  unitCost: optionalText,
  status: z.string(),
});

const materialSchema = wireRecord<OrderMaterial>({
  itemId: entityId,
  item: z.string(),
  standard: quantityValue,
  issued: quantityValue,
  remaining: quantityValue,
  variance: quantityValue,
});

/** One order: "سفارش تولید <number> — <item> (<bom>)" is its title. */
const orderSchema = wireRecord<ProductionOrder>({
  number: textOrNumber,
  item: z.string(),
  bom: z.string(),
  status: z.string(),
  materials: z.array(materialSchema),
});

export const productionKeys = {
  boms: BOMS_KEY,
  plan: (bomId: EntityId | undefined, qty: string | null) => [PROD_PLAN_KEY, bomId, qty] as const,
  orders: [PROD_ORDERS_KEY] as const,
  order: (id: EntityId) => [PROD_ORDER_KEY, id] as const,
};

/** GET /x/production/boms: the bills of materials with their lines. */
export const bomsQuery = () =>
  queryOptions({ queryKey: productionKeys.boms, queryFn: () => apiRead(wireList(bomSchema), "/x/production/boms") });

/** GET /x/production/boms/{id}/plan: what a quantity of the product needs, against stock. */
export const materialPlanQuery = (bomId: EntityId | undefined, qty: string | null) =>
  queryOptions({
    queryKey: productionKeys.plan(bomId, qty),
    queryFn: () => apiRead(planSchema, `/x/production/boms/${bomId!}/plan`, { query: { qty: qty! } }),
  });

/** GET /x/production/orders of one status: key [PROD_ORDERS_KEY, status]; "all" sends none. */
export function productionOrdersQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(PROD_ORDERS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(orderRowSchema), "/x/production/orders", { query }) });
}

/** GET /x/production/orders/{id}: one order with its materials and costs. */
export const productionOrderQuery = (id: EntityId) =>
  queryOptions({ queryKey: productionKeys.order(id), queryFn: () => apiRead(orderSchema, `/x/production/orders/${id}`) });

/** After a production write: the orders, the order, the formulas and the material plan, and the dashboard. */
const productionWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...PRODUCTION_WRITE_KEYS);

/** Body of a formula: the product, its output, labour and overhead (whole rials) and its materials with their waste in basis points; `id` when it is changed. */
export interface BomBody {
  id?: EntityId;
  itemId: EntityId;
  name: string;
  outputQty: string;
  laborCost: string;
  overheadCost: string;
  lines: { itemId: EntityId; qty: string; wasteBp: number }[];
}

/** POST /x/production/boms: a formula added or changed. */
export async function saveBom(qc: QueryClient, body: BomBody): Promise<void> {
  await apiRequest("/x/production/boms", { method: "POST", body });
  await productionWritten(qc);
}

/** POST /x/production/quick: a quantity made at once by a formula; the answer carries its number and the unit cost. */
export async function produceNow(qc: QueryClient, body: { bomId: EntityId; qty: string }): Promise<{ number: string; lastUnitCost: string }> {
  const answer = await apiRequest<{ number: string; lastUnitCost: string }>("/x/production/quick", { method: "POST", body });
  await productionWritten(qc);
  return answer;
}

/** POST /x/production/orders: a production order; the answer carries its id and number. */
export async function createProductionOrder(qc: QueryClient, body: { bomId: EntityId; qty: string }): Promise<{ id: EntityId; number: string }> {
  const answer = await apiRequest<{ id: EntityId; number: string }>("/x/production/orders", { method: "POST", body });
  await productionWritten(qc);
  return answer;
}

/** Materials of an order by item, quantities as decimal text. */
export type MaterialLines = { lines: { itemId: EntityId; qty: string }[] };

const orderPath = (id: EntityId) => `/x/production/orders/${id}`;

/** POST /x/production/orders/{id}/issue: the formula's materials issued to the order ({}), or extra of one material. */
export async function issueOrderMaterials(qc: QueryClient, id: EntityId, body: MaterialLines | Record<string, never>): Promise<void> {
  await apiRequest(`${orderPath(id)}/issue`, { method: "POST", body });
  await productionWritten(qc);
}

/** POST /x/production/orders/{id}/return: material given back to stock. */
export async function returnOrderMaterials(qc: QueryClient, id: EntityId, body: MaterialLines): Promise<void> {
  await apiRequest(`${orderPath(id)}/return`, { method: "POST", body });
  await productionWritten(qc);
}

/** POST /x/production/orders/{id}/output: product received into stock; `final` closes the order. */
export async function recordOrderOutput(qc: QueryClient, id: EntityId, body: { qty: string; final: boolean }): Promise<void> {
  await apiRequest(`${orderPath(id)}/output`, { method: "POST", body });
  await productionWritten(qc);
}

/** POST /x/production/orders/{id}/cancel, no body: the order cancelled. */
export async function cancelProductionOrder(qc: QueryClient, id: EntityId): Promise<void> {
  await apiRequest(`${orderPath(id)}/cancel`, { method: "POST" });
  await productionWritten(qc);
}

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { BOMS_KEY, PROD_ORDERS_KEY, PROD_ORDER_KEY, PROD_PLAN_KEY } from "./model";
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

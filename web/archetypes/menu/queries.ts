import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";
import { FOOD_COST_KEY, MENU_MODIFIERS_KEY, type MenuItemCost } from "./model";
import type { ModifierGroup, ModifierOption } from "@/archetypes/table";

const optionalText = z.string().nullable().optional();

/** A dish's cost line: its sales and share are drawn as figures, so they must be there. */
const itemCostSchema = wireRecord<MenuItemCost>({
  itemId: entityId,
  name: z.string(),
  sold: quantityValue,
  share: z.union([z.number(), z.string()]),
  price: optionalText,
  cost: optionalText,
  margin: optionalText,
  // Left out means "not known": drawn as "—" like null.
  foodCostPct: z
    .union([z.number(), z.string()])
    .nullish()
    .transform((v) => v ?? null),
  cls: z.string(),
  revenue: optionalText,
  totalCost: optionalText,
});

export const menuKeys = {
  modifiers: MENU_MODIFIERS_KEY,
  foodCost: (from: IsoDate | null, to: IsoDate | null) => [FOOD_COST_KEY, from, to] as const,
};

const modifierOptionSchema = wireRecord<ModifierOption>({
  name: z.string(),
  price: rialText,
  ingredients: wireList(wireRecord({ itemId: entityId, qty: quantityText })).optional(),
});

const modifierGroupSchema = wireRecord<ModifierGroup>({
  id: entityId,
  name: z.string(),
  minSelect: z.number(),
  maxSelect: z.number(),
  options: wireList(modifierOptionSchema),
  categoryIds: z.array(entityId).optional(),
  itemIds: z.array(entityId).optional(),
  isActive: z.boolean().optional(),
});

/** GET /x/table/modifiers. */
export const menuModifiersQuery = () =>
  queryOptions({ queryKey: menuKeys.modifiers, queryFn: () => apiRead(wireList(modifierGroupSchema), "/x/table/modifiers") });

/** GET /x/table/food-cost of a date range (asked only once both days are set). */
export const foodCostQuery = (from: IsoDate | null, to: IsoDate | null) =>
  queryOptions({
    queryKey: menuKeys.foodCost(from, to),
    queryFn: () => apiRead(wireList(itemCostSchema), "/x/table/food-cost", { query: { from: from!, to: to! } }),
  });

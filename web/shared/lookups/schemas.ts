import { z } from "zod";
import { entityId, quantityValue, rialText, wireList, wirePage, wireRecord } from "@/framework/value/wire";
import type { Item, ItemCategory, Person, PersonGroup, PriceLevel, Unit, Warehouse } from "./lookups";

const optionalText = z.string().nullable().optional();
const optionalId = entityId.nullable().optional();
const optionalFlag = z.boolean().nullable().optional();

/**
 * A person as the searches and lists give it. The pick lists show
 * `displayName`; the members the forms and pages read are checked when present.
 */
export const personSchema = wireRecord<Person>({
  id: entityId,
  displayName: z.string(),
  code: optionalText,
  kind: optionalText,
  firstName: optionalText,
  lastName: optionalText,
  companyName: optionalText,
  mobile: optionalText,
  phone: optionalText,
  nationalId: optionalText,
  economicCode: optionalText,
  city: optionalText,
  address: optionalText,
  postalCode: optionalText,
  roles: z.array(z.string()).nullable().optional(),
  priceLevelId: optionalId,
  groupId: optionalId,
  creditLimit: rialText.nullable().optional(),
  notes: optionalText,
  customFields: z.record(z.unknown()).nullable().optional(),
  detailAccountId: optionalId,
  tags: z.array(z.string()).nullable().optional(),
  balance: rialText.nullable().optional(),
});

const itemUnitSchema = z
  .object({ unitId: entityId, factor: quantityValue.optional(), salePrice: rialText.nullable().optional() })
  .passthrough();

/**
 * An item as the searches and lists give it. The pickers show `name` (with
 * `code`); prices, quantities and units are checked when present, since the
 * documents and the point of sale compute with them.
 */
export const itemSchema = wireRecord<Item>({
  id: entityId,
  name: z.string(),
  code: optionalText,
  kind: optionalText,
  baseUnitId: optionalId,
  units: z.array(itemUnitSchema).nullable().optional(),
  tracking: optionalText,
  hasExpiry: optionalFlag,
  stockQty: quantityValue.nullable().optional(),
  salePrice: rialText.nullable().optional(),
  lastPurchasePrice: rialText.nullable().optional(),
  trackInventory: optionalFlag,
  taxId: optionalText,
  categoryId: optionalId,
  vatExempt: optionalFlag,
  vatRateBp: z.number().nullable().optional(),
  customFields: z.record(z.unknown()).nullable().optional(),
  parentId: optionalId,
});

/** GET /persons and GET /items: paged lists. */
export const personPageSchema = wirePage(personSchema);
export const itemPageSchema = wirePage(itemSchema);

/** GET /units, /item-categories, /price-levels, /person-groups: plain arrays of {id, name}. */
export const unitsSchema = wireList(wireRecord<Unit>({ id: entityId, name: z.string() }));
export const itemCategoriesSchema = wireList(wireRecord<ItemCategory>({ id: entityId, name: z.string() }));
export const priceLevelsSchema = wireList(wireRecord<PriceLevel>({ id: entityId, name: z.string() }));
export const personGroupsSchema = wireList(wireRecord<PersonGroup>({ id: entityId, name: z.string() }));

/** GET /inventory/warehouses. */
export const warehousesSchema = wireList(
  wireRecord<Warehouse>({
    id: entityId,
    name: z.string(),
    isActive: z.boolean(),
    code: optionalText,
    isDefault: optionalFlag,
  }),
);

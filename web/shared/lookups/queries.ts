import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import type { Person } from "./lookups";
import {
  itemCategoriesSchema,
  itemPageSchema,
  personGroupsSchema,
  personPageSchema,
  personSchema,
  priceLevelsSchema,
  unitsSchema,
  warehousesSchema,
} from "./schemas";

const SECOND = 1000;

/** The keys of the shared lookups; pages that change one invalidate its key. */
export const lookupKeys = {
  units: ["units"] as const,
  itemCategories: ["item-categories"] as const,
  warehouses: ["warehouses"] as const,
  priceLevels: ["price-levels"] as const,
  personGroups: ["person-groups"] as const,
  items: ["items"] as const,
  /** The line pages' item selects: under `items`, so every item write marks it stale. */
  itemsForSelect: ["items", "for-select"] as const,
  persons: ["persons"] as const,
  person: (id: string) => ["persons", id] as const,
};

/** The people of the business, paged (the persons page adds its filters); `persons` reaches every page and person. */
export const personsList: ListResource<Person> = { queryKey: lookupKeys.persons, path: "/persons", schema: personPageSchema };

/** How many items a line page's item select lists. */
export const ITEMS_FOR_SELECT_TAKE = 500;

/** The items a line page offers in its selects (the first 500), one list for every page. */
export const itemsForSelectQuery = () =>
  queryOptions({
    queryKey: lookupKeys.itemsForSelect,
    queryFn: async () => (await apiRead(itemPageSchema, "/items", { query: { take: ITEMS_FOR_SELECT_TAKE } })).items,
    staleTime: 60 * SECOND,
  });

export const unitsQuery = () =>
  queryOptions({ queryKey: lookupKeys.units, queryFn: () => apiRead(unitsSchema, "/units"), staleTime: 300 * SECOND });

export const itemCategoriesQuery = () =>
  queryOptions({
    queryKey: lookupKeys.itemCategories,
    queryFn: () => apiRead(itemCategoriesSchema, "/item-categories"),
    staleTime: 60 * SECOND,
  });

export const warehousesQuery = () =>
  queryOptions({
    queryKey: lookupKeys.warehouses,
    queryFn: () => apiRead(warehousesSchema, "/inventory/warehouses"),
    staleTime: 60 * SECOND,
  });

export const priceLevelsQuery = () =>
  queryOptions({ queryKey: lookupKeys.priceLevels, queryFn: () => apiRead(priceLevelsSchema, "/price-levels"), staleTime: 60 * SECOND });

export const personGroupsQuery = () =>
  queryOptions({ queryKey: lookupKeys.personGroups, queryFn: () => apiRead(personGroupsSchema, "/person-groups"), staleTime: 60 * SECOND });

/** One person with every member. */
export const personQuery = (id: string) =>
  queryOptions({ queryKey: lookupKeys.person(id), queryFn: () => apiRead(personSchema, `/persons/${id}`) });

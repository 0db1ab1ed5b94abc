import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, wirePage, wireRecord } from "@/framework/value/wire";
import { lookupKeys } from "@/shared/lookups/queries";
import type { ItemRow } from "./ItemsPage";
import type { Item } from "@/shared/lookups";
import type { ItemRecord } from "./model";

/** One item as GET /items/{id} gives it: the item page edits it, the kardex offers it in its picker. */
const itemRecordSchema = wireRecord<ItemRecord & Item>({ id: entityId, code: z.string(), name: z.string() });

/** The keys of one item; the item page and the kardex share them. */
export const itemKeys = { one: (id: string | null) => ["item", id] as const, list: lookupKeys.items };

const itemRowSchema = wireRecord<ItemRow>({ id: entityId, code: z.string(), name: z.string() });

/** The items, paged (the items page adds its filters). */
export const itemsList: ListResource<ItemRow> = { queryKey: itemKeys.list, path: "/items", schema: wirePage(itemRowSchema) };

/** One item with every member the item page edits. */
export const itemQuery = (id: string | null) =>
  queryOptions({ queryKey: itemKeys.one(id), queryFn: () => apiRead(itemRecordSchema, `/items/${id}`) });

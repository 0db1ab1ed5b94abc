import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, wirePage, wireRecord } from "@/framework/value/wire";
import { lookupKeys } from "@/shared/lookups/queries";
import type { Item } from "@/shared/lookups";
import type { itemBody, ItemRecord, ItemRow } from "./model";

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

/** What an item's save sends: the form as `itemBody` reads it. */
export type ItemBody = ReturnType<typeof itemBody>;

/**
 * PATCH /items/{id} for an item that exists (`id`), POST /items for a new one;
 * the items' lists and the item saved go stale. Answers the saved item.
 */
export async function saveItem(qc: QueryClient, id: string | null, body: ItemBody): Promise<ItemRecord> {
  const saved = id
    ? await apiRequest<ItemRecord>(`/items/${id}`, { method: "PATCH", body })
    : await apiRequest<ItemRecord>("/items", { method: "POST", body });
  await invalidateAfterWrite(qc, itemKeys.list, itemKeys.one(saved.id ?? id));
  return saved;
}

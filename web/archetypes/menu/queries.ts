import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { MENU_MODIFIERS_KEY } from "./model";
import type { ModifierGroup } from "@/archetypes/table";

/** GET /x/table/modifiers, kept as sent; the page reads its members. */
export const menuModifiersQuery = () => queryOptions({ queryKey: MENU_MODIFIERS_KEY, queryFn: () => apiRead(wireList(wireRecord<ModifierGroup>({})), "/x/table/modifiers") });

import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { TileStock } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const kashiLotKeys = { all: ["kashi-lots"] as const };

/** The stock of tiles by lot. The records are kept as sent; the page reads its members. */
export const kashiLotsQuery = () => queryOptions({ queryKey: kashiLotKeys.all, queryFn: () => apiRead(wireList(wireRecord<TileStock>({})), "/kashi/lots") });

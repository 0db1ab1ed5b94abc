import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { UnclaimedJob, WarrantyJob } from "./AftercarePage";

export const UNCLAIMED_KEY = ["tamirat-unclaimed"] as const;
export const unclaimedQuery = () =>
  queryOptions({ queryKey: UNCLAIMED_KEY, queryFn: () => apiRead(wireList(wireRecord<UnclaimedJob>({})), "/tamirat/unclaimed") });

const WARRANTY_KEY = ["tamirat-warranty"] as const;
/** Every warranty search starts with this key. */
export const warrantyKeys = { all: WARRANTY_KEY };

/** The jobs under warranty matching a search (all of them for an empty search, sent without the member). */
export const warrantyQuery = (search: string) =>
  queryOptions({
    queryKey: [...WARRANTY_KEY, search],
    queryFn: () => apiRead(wireList(wireRecord<WarrantyJob>({ id: entityId })), "/tamirat/warranty", { query: search ? { search } : {} }),
  });

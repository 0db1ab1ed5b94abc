import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { UnclaimedJob, WarrantyJob } from "./AftercarePage";

export const UNCLAIMED_KEY = ["tamirat-unclaimed"] as const;
const unclaimedJobSchema = wireRecord<UnclaimedJob>({
  id: entityId,
  number: z.string(),
  customer: z.string(),
  subject: z.string(),
  readySince: isoDateText,
  days: z.number(),
  fee: rialText,
});

export const unclaimedQuery = () =>
  queryOptions({ queryKey: UNCLAIMED_KEY, queryFn: () => apiRead(wireList(unclaimedJobSchema), "/tamirat/unclaimed") });

const warrantyJobSchema = wireRecord<WarrantyJob>({
  id: entityId,
  number: z.string(),
  customer: z.string(),
  subject: z.string(),
  reworks: z.number(),
  inWarranty: z.boolean(),
  warrantyUntil: isoDateText,
});

const WARRANTY_KEY = ["tamirat-warranty"] as const;
/** Every warranty search starts with this key. */
export const warrantyKeys = { all: WARRANTY_KEY };

/** The jobs under warranty matching a search (all of them for an empty search, sent without the member). */
export const warrantyQuery = (search: string) =>
  queryOptions({
    queryKey: [...WARRANTY_KEY, search],
    queryFn: () => apiRead(wireList(warrantyJobSchema), "/tamirat/warranty", { query: search ? { search } : {} }),
  });

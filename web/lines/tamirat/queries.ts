import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export interface WarrantyJob {
  id: EntityId;
  number: string;
  customer: string;
  subject: string;
  reworks: number;
  inWarranty: boolean;
  warrantyUntil: string;
}

export interface UnclaimedJob {
  id: EntityId;
  number: string;
  customer: string;
  subject: string;
  readySince: string;
  days: number;
  fee: string;
}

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

/** POST /tamirat/warranty/{id}/rework: a job back under warranty opens a new job card; answers its number. */
export async function openWarrantyRework(qc: QueryClient, jobId: EntityId, body: { problem: string }): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>(`/tamirat/warranty/${jobId}/rework`, { method: "POST", body });
  await invalidateAfterWrite(qc, warrantyKeys.all);
  return answer;
}

/** POST /tamirat/unclaimed/notify: a reminder text to each customer with a repair left uncollected; answers how many went. Nothing recorded changes. */
export const notifyUnclaimed = () => apiRequest<{ sent: number }>("/tamirat/unclaimed/notify", { method: "POST" });

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BreakageCause, BreakageRow, DishSet } from "./model";

const dishSetSchema = wireRecord<DishSet>({
  id: entityId,
  name: z.string(),
  sets: z.number(),
  assemblable: z.number(),
  price: rialText,
  piecesValue: rialText,
  components: wireList(
    wireRecord<DishSet["components"][number]>({ itemId: entityId, name: z.string(), qty: z.number(), onHand: z.number() }),
  ),
});

export const DISH_SETS_KEY = ["dish-sets"] as const;

/** The sets in stock, what can be assembled from single pieces, and each set's pieces. */
export const dishSetsQuery = () =>
  queryOptions({ queryKey: DISH_SETS_KEY, queryFn: () => apiRead(wireList(dishSetSchema), "/zoroof/sets") });

export const BREAKAGE_KEY = ["breakage"] as const;
const breakageRowSchema = wireRecord<BreakageRow>({
  itemId: entityId,
  name: z.string(),
  broken: z.number(),
  sold: z.number(),
  bp: z.number(),
  byCause: z.record(z.number()),
});

export const breakageQuery = () =>
  queryOptions({ queryKey: BREAKAGE_KEY, queryFn: () => apiRead(wireList(breakageRowSchema), "/zoroof/breakage") });

export const WRITE_KEYS = [DISH_SETS_KEY, BREAKAGE_KEY];

/** POST /zoroof/sets/{id}/assemble: `n` sets put together from their pieces in stock. */
export async function assembleSet(qc: QueryClient, setId: string, body: { n: number }): Promise<void> {
  await apiRequest(`/zoroof/sets/${setId}/assemble`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** Breaking up a set into its pieces: the pieces found broken (left out when none), and whose fault. */
export interface BreakUpBody {
  n: number;
  broken?: Array<{ itemId: string; qty: number }>;
  cause: BreakageCause;
}

/** POST /zoroof/sets/{id}/break-up. */
export async function breakUpSet(qc: QueryClient, setId: string, body: BreakUpBody): Promise<unknown> {
  const answer = await apiRequest(`/zoroof/sets/${setId}/break-up`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** Pieces broken: the item and how many, whose fault, and a note when typed. */
export interface BreakageBody {
  lines: Array<{ itemId: string; qty: number }>;
  cause: BreakageCause;
  note?: string;
}

/** POST /zoroof/breakage. */
export async function recordBreakage(qc: QueryClient, body: BreakageBody): Promise<unknown> {
  const answer = await apiRequest("/zoroof/breakage", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** POST /zoroof/sets: a set defined as an item made of its pieces, so many of each. */
export async function defineSet(qc: QueryClient, body: { itemId: string; components: Array<{ itemId: string; qty: number }> }): Promise<unknown> {
  const answer = await apiRequest("/zoroof/sets", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery, type FileContent } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { CakeOrder } from "./model";

export const CAKES_KEY = "ghannadi-cakes";

const cakeSchema = wireRecord<CakeOrder>({ id: entityId, dueAt: z.string(), status: z.string() });

/** GET /ghannadi/cakes of one status filter (the open orders by default). */
export const cakesQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(CAKES_KEY, status, "status", { openDefault: true });
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(cakeSchema), "/ghannadi/cakes", { query }) });
};

/** GET the picture of a cake's design, as a data URL's parts. */
export const cakeDesignQuery = (orderId: string) =>
  queryOptions({
    queryKey: ["ghannadi-design", orderId],
    queryFn: () => apiRead(wireRecord<FileContent>({ mime: z.string(), base64: z.string() }), `/ghannadi/cakes/${orderId}/design`),
  });

import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

/** A row of the studio's order list. */
export interface StudioOrder {
  id: string;
  number: number | string;
  customer: string;
  package: string;
  album: boolean;
  shootAt: string;
  frames: unknown[];
  includedPrints: number;
  extra: number;
  estimate: string;
  deposit: string;
  status: string;
  statusLabel: string;
  fileLink: string;
}

export const STUDIO_KEY = ["studio"] as const;
/** What a write on an order makes stale. */
export const WRITES = [STUDIO_KEY];

export const orderPath = (id: string, action: string) => `/akkasi/orders/${encodeURIComponent(id)}/${action}`;

const studioOrderSchema = wireRecord<StudioOrder>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  customer: z.string(),
  package: z.string(),
  album: z.boolean(),
  shootAt: z.string(),
  frames: z.array(z.unknown()),
  includedPrints: z.number(),
  extra: z.number(),
  estimate: rialText,
  deposit: rialText,
  status: z.string(),
  statusLabel: z.string(),
  fileLink: z.string(),
});

/** GET /akkasi/orders. */
export const studioQuery = () => queryOptions({ queryKey: STUDIO_KEY, queryFn: () => apiRead(wireList(studioOrderSchema), "/akkasi/orders") });

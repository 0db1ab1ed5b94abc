import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";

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

/** GET /akkasi/orders, kept as sent; the page reads its members. */
export const studioQuery = () => queryOptions({ queryKey: STUDIO_KEY, queryFn: () => apiRead(wireList(wireRecord<StudioOrder>({})), "/akkasi/orders") });

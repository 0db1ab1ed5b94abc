import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export const CARWASH_QUEUE_KEY = ["carwash-queue"] as const;

const queueSchema = wireRecord<WashQueue>({
  // An empty total is read as nothing to pay.
  tickets: wireList(wireRecord({ id: entityId, status: z.string(), total: z.union([rialText, z.literal("")]) })),
  freeBays: z.array(z.string()),
  services: wireList(wireRecord({ id: entityId, name: z.string() })),
});

/** GET /carwash/queue: the tickets of the day, the free bays and the services. */
export const carwashQueueQuery = () => queryOptions({ queryKey: CARWASH_QUEUE_KEY, queryFn: () => apiRead(queueSchema, "/carwash/queue") });

export type WashStatus = "waiting" | "washing" | "ready" | "done" | "cancelled";

export interface WashTicket {
  id: EntityId;
  number: string | number;
  plate: string;
  car: string;
  services: string[];
  /** Decimal text of whole rials. */
  total: string;
  status: WashStatus;
  waitMinutes: number | null;
  bay: string;
}

export interface WashQueue {
  tickets: WashTicket[];
  freeBays: string[];
  services: Array<{ id: EntityId; name: string }>;
}

/** What a write to a ticket makes stale. */
export const WRITE_KEYS = [CARWASH_QUEUE_KEY, DASHBOARD_KEY];

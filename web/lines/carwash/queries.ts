import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { WashQueue } from "./QueuePage";

export const CARWASH_QUEUE_KEY = ["carwash-queue"] as const;

const queueSchema = wireRecord<WashQueue>({
  // An empty total is read as nothing to pay.
  tickets: wireList(wireRecord({ id: entityId, status: z.string(), total: z.union([rialText, z.literal("")]) })),
  freeBays: z.array(z.string()),
  services: wireList(wireRecord({ id: entityId, name: z.string() })),
});

/** GET /carwash/queue: the tickets of the day, the free bays and the services. */
export const carwashQueueQuery = () => queryOptions({ queryKey: CARWASH_QUEUE_KEY, queryFn: () => apiRead(queueSchema, "/carwash/queue") });

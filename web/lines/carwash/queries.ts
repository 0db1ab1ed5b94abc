import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";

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

/** A car taken into the queue: its plate, the car, the customer when known, and the services chosen. */
export interface WashTicketBody {
  plate: string;
  car: string;
  personId: string | null;
  services: EntityId[];
}

/** POST /carwash/tickets: a car joins the queue; the answer carries its number. */
export async function createWashTicket(qc: QueryClient, body: WashTicketBody): Promise<{ number: string | number }> {
  const answer = await apiRequest<{ number: string | number }>("/carwash/tickets", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** The ticket's status call: the queue's steps, and the hand-over with its payments. */
export const washStatusPath = (id: EntityId) => `/carwash/tickets/${encodeURIComponent(String(id))}/status`;

/** POST /carwash/tickets/{id}/status: the car moves to its next step (a bay when it goes in). */
export async function moveWashTicket(qc: QueryClient, id: EntityId, body: { to: WashStatus; bay?: string }): Promise<void> {
  await apiRequest(washStatusPath(id), { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** The car handed over, settled: the wash's price under `payments`; the queue goes stale after it. */
export const handOverWashSettlement = (id: EntityId): SettlementWrite => ({ path: washStatusPath(id), body: { to: "done" }, member: "payments", invalidate: WRITE_KEYS });

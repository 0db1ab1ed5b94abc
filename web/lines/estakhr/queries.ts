import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { localNoonTimestamp } from "@/frame/inputs";
import type { IsoDate } from "@/framework/value";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";

/** A swimming session of a day: its times, its audience, its places and who is inside. */
export interface PoolSlot {
  id: EntityId;
  startsAt: string;
  endsAt: string;
  audienceLabel: string;
  capacity: number;
  used: number;
  remaining: number;
  members: number;
  inside: number;
  price: string;
}

export const SLOTS_KEY = ["pool-slots"] as const;

const slotSchema = wireRecord<PoolSlot>({
  id: entityId,
  startsAt: z.string(),
  endsAt: z.string(),
  capacity: z.number(),
  remaining: z.number(),
  price: rialText,
});

/** GET /estakhr/slots of one day (asked at its noon); the page enables it once a day is chosen. */
export const poolSlotsQuery = (day: IsoDate | null) =>
  queryOptions({
    queryKey: [...SLOTS_KEY, day],
    queryFn: () => apiRead(wireList(slotSchema), "/estakhr/slots", { query: { date: localNoonTimestamp(day)! } }),
  });

/** What a pool write makes stale: the sessions and the dashboard. */
export const POOL_WRITES = [SLOTS_KEY, DASHBOARD_KEY];

/** POST /estakhr/slots/generate: the day's sessions are made from the timetable; the answer counts them. */
export async function generateSlots(qc: QueryClient, date: string | null): Promise<{ created: number }> {
  const answer = await apiRequest<{ created: number }>("/estakhr/slots/generate", { method: "POST", body: { date } });
  await invalidateAfterWrite(qc, ...POOL_WRITES);
  return answer;
}

/** Tickets of a session sold with their payment lines; the answer carries their codes. */
export const ticketSaleRequest = (slotId: PoolSlot["id"], qty: number) => ({ path: `/estakhr/slots/${slotId}/tickets`, body: { qty } });

/**
 * POST /estakhr/gate: a ticket scanned at the gate is let in. The sessions are
 * marked stale without waiting, so the next scan is taken at once.
 */
export async function passGate(qc: QueryClient, code: string): Promise<{ audience: string }> {
  const answer = await apiRequest<{ audience: string }>("/estakhr/gate", { method: "POST", body: { code } });
  void invalidateAfterWrite(qc, ...POOL_WRITES);
  return answer;
}

/** POST /estakhr/slots/{id}/member: a member comes into the session, found by their code or mobile. */
export async function enterMember(qc: QueryClient, slotId: PoolSlot["id"], key: string): Promise<{ name: string }> {
  const answer = await apiRequest<{ name: string }>(`/estakhr/slots/${slotId}/member`, { method: "POST", body: { key } });
  await invalidateAfterWrite(qc, ...POOL_WRITES);
  return answer;
}

/** `ticketSaleRequest` settled, its payment lines under `payments`; `POOL_WRITES` and the dashboard go stale after it. */
export const ticketSaleSettlement = (slotId: PoolSlot["id"], qty: number): SettlementWrite => ({ ...ticketSaleRequest(slotId, qty), member: "payments", invalidate: POOL_WRITES });

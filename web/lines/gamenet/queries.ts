import { queryOptions, type QueryClient } from "@tanstack/react-query";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { formatMoney, serviceRialOrZero } from "@/framework/value";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { STATIONS_KEY, TODAY_KEY, billKey } from "./model";
import type { GameStation, PlayBill, SettledPlay } from "./model";

const settledPlaySchema = wireRecord<SettledPlay>({
  id: entityId,
  station: z.string(),
  startedAt: z.string(),
  endedAt: z.string(),
  minutes: z.number(),
  players: z.number(),
  timeAmount: rialText,
  buffet: rialText,
});

/** GET /gamenet/today. */
export const todayQuery = () => queryOptions({ queryKey: TODAY_KEY, queryFn: () => apiRead(wireList(settledPlaySchema), "/gamenet/today") });

const stationSchema = wireRecord<GameStation>({
  id: entityId,
  name: z.string(),
  play: wireRecord({ id: entityId, startedAt: z.string(), pausedMs: z.number() }).nullable().optional(),
});

/** GET /gamenet/stations: every station and the play running on it. */
export const stationsQuery = () => queryOptions({ queryKey: STATIONS_KEY, queryFn: () => apiRead(wireList(stationSchema), "/gamenet/stations") });

const billSchema = wireRecord<PlayBill>({
  minutes: z.number(),
  players: z.number(),
  time: rialText,
  buffetLines: wireList(wireRecord({ name: z.string() })),
  total: rialText,
  wallet: rialText.nullable().optional(),
  personId: entityId.nullable().optional(),
});

/** GET the bill of a running play: its time, its buffet and the player's card balance. */
export const playBillQuery = (playId: string) =>
  queryOptions({ queryKey: billKey(playId), queryFn: () => apiRead(billSchema, `/gamenet/plays/${playId}/bill`) });

/** What a write on the stations changes: the stations and today's plays. */
export const WRITES = [STATIONS_KEY, TODAY_KEY];

export const rialsText = (v: string | bigint) => formatMoney(typeof v === "bigint" ? v : serviceRialOrZero(v));

/** Marks the stations and today's plays stale after a write on them. */
export const stationsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

async function stationsWrite<T>(qc: QueryClient, path: string, body: unknown = {}, method: "POST" | "PUT" = "POST") {
  const answer = await apiRequest<T>(path, { method, body });
  await stationsWritten(qc);
  return answer;
}

/** POST /gamenet/stations/{id}/start: a play begins, for a number of players, a card holder and planned minutes when given. */
export const startPlay = (qc: QueryClient, stationId: string, body: { players: number; personId: string | null; plannedMinutes: number | null }) =>
  stationsWrite(qc, `/gamenet/stations/${stationId}/start`, body);

/** POST /gamenet/plays/{id}/buffet: a snack added to the play's bill. */
export const addPlayBuffet = (qc: QueryClient, playId: string, body: { itemId: string; qty: number }) =>
  stationsWrite(qc, `/gamenet/plays/${playId}/buffet`, body);

/** POST /gamenet/plays/{id}/move: the play carried on at another station. */
export const movePlay = (qc: QueryClient, playId: string, stationId: string) => stationsWrite(qc, `/gamenet/plays/${playId}/move`, { stationId });

/** POST /gamenet/plays/{id}/pause: the clock paused (`on`) or running again. */
export const pausePlay = (qc: QueryClient, playId: string, on: boolean) => stationsWrite(qc, `/gamenet/plays/${playId}/pause`, { on });

/** POST /gamenet/plays/{id}/cancel: the play dropped with nothing billed. */
export const cancelPlay = (qc: QueryClient, playId: string) => stationsWrite(qc, `/gamenet/plays/${playId}/cancel`);

/** A station as it is saved. */
export type StationBody = { name: string; kind: string; hourlyRate: string; extraPlayerRate: string; active: boolean; sortOrder: number };

/** PUT /gamenet/stations/{id} for a station that exists, else POST /gamenet/stations. */
export const saveStation = (qc: QueryClient, stationId: string | null, body: StationBody) =>
  stationId ? stationsWrite(qc, `/gamenet/stations/${stationId}`, body, "PUT") : stationsWrite(qc, "/gamenet/stations", body);

/** POST /gamenet/plays/{id}/stop: the play stopped and its bill settled (the wallet part under `wallet`). */
export const stopPlayRequest = (playId: string, body: Record<string, unknown>): MoneyRequest => ({
  path: `/gamenet/plays/${playId}/stop`,
  method: "POST",
  body,
});

/** POST /gamenet/topup: a customer's card charged with the settled amount. */
export const topUpRequest = (personId: string): MoneyRequest => ({ path: "/gamenet/topup", body: { personId } });

/** `stopPlayRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const stopPlaySettlement = (playId: string, body: Record<string, unknown>): SettlementWrite => ({ ...stopPlayRequest(playId, body), member: "payments", invalidate: WRITES });

/** `topUpRequest` settled, its payment lines under `lines`; `[]` and the dashboard go stale after it. */
export const topUpSettlement = (personId: string): SettlementWrite => ({ ...topUpRequest(personId), member: "lines", invalidate: [] });

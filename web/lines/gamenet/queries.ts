import { queryOptions, useQueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { formatMoney } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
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

export const rialsText = (v: string | bigint) => formatMoney(typeof v === "bigint" ? v : rialsOrZero(v));

/** Sends a write and refreshes the stations and today's plays. */
export function useStationsWrite() {
  const qc = useQueryClient();
  return async <T,>(path: string, body: unknown = {}, method: "POST" | "PUT" = "POST") => {
    const answer = await apiRequest<T>(path, { method, body });
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };
}

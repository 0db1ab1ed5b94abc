import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { STATIONS_KEY, TODAY_KEY, billKey } from "./model";
import type { GameStation, PlayBill, SettledPlay } from "./model";

/** GET /gamenet/today, kept as sent; the page reads its members. */
export const todayQuery = () => queryOptions({ queryKey: TODAY_KEY, queryFn: () => apiRead(wireList(wireRecord<SettledPlay>({})), "/gamenet/today") });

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

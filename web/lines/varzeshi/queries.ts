import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { TeamOrder } from "./model";
import type { TeamPlayer } from "./roster";

const playerSchema = wireRecord<TeamPlayer>({ number: z.number().nullable(), name: z.string(), size: z.string() });

/**
 * A team order; the page reads missing counts, players or due day as none,
 * and a status it has no badge for as it came (with no next step).
 */
const teamOrderSchema = wireRecord<TeamOrder>({
  id: entityId,
  number: z.number(),
  teamName: z.string(),
  customer: z.string(),
  model: z.string(),
  counts: z.record(z.number()).nullish(),
  dueAt: z.string().nullish(),
  total: rialText,
  remaining: rialText,
  status: z.string(),
  players: wireList(playerSchema).nullish(),
});

export const TEAM_ORDERS_KEY = ["team-orders"] as const;

/** The team kit orders with their sizes, players and what is still to be paid. */
export const teamOrdersQuery = () =>
  queryOptions({ queryKey: TEAM_ORDERS_KEY, queryFn: () => apiRead(wireList(teamOrderSchema), "/varzeshi/team-orders") });

export const WRITE_KEYS = [TEAM_ORDERS_KEY];

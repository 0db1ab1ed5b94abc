import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { TeamOrder, TeamOrderStatus } from "./model";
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

/** A team's kit order: the club, the model and its colour, each player's name, number and size, and the printing fee (whole rials as text). */
export interface TeamOrderBody {
  personId: string | number | null;
  teamName: string;
  itemId: string | number | null;
  attrs: Record<string, string>;
  players: TeamPlayer[];
  printFee: string;
}

/** POST /varzeshi/team-orders/quote: the order's price and the least deposit, nothing recorded. */
export const quoteTeamOrder = <T>(body: TeamOrderBody) => apiRequest<T>("/varzeshi/team-orders/quote", { method: "POST", body });

/** POST /varzeshi/team-orders, settled (the deposit in `deposit`), with the due date; `WRITE_KEYS` go stale after it. */
export const teamOrderRequest = (body: TeamOrderBody & { dueAt: string | null }): MoneyRequest => ({ path: "/varzeshi/team-orders", body: { ...body } });

/** The status call of an order: a step posts {`to`} there, the delivery with its payments. */
export const teamOrderStatusPath = (id: string) => `/varzeshi/team-orders/${id}/status`;

/** POST /varzeshi/team-orders/{id}/status: the order moves to `to` (cancelled, here). */
export async function setTeamOrderStatus(qc: QueryClient, id: string, to: TeamOrderStatus): Promise<void> {
  await apiRequest(teamOrderStatusPath(id), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** `teamOrderRequest` settled, its payment lines under `deposit`; `WRITE_KEYS` and the dashboard go stale after it. */
export const teamOrderSettlement = (body: TeamOrderBody & { dueAt: string | null }): SettlementWrite => ({ ...teamOrderRequest(body), member: "deposit", invalidate: WRITE_KEYS });

/** POST /varzeshi/team-orders/{id}/status {`to`}: the order moved to its next stage; the orders go stale after it. */
export async function advanceTeamOrder(qc: QueryClient, id: string, to: string): Promise<void> {
  await apiRequest(teamOrderStatusPath(id), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** The order delivered, settled: what is left under `payments` (none sent when nothing is); the orders go stale after it. */
export const deliverTeamOrderSettlement = (id: string): SettlementWrite => ({
  path: teamOrderStatusPath(id),
  body: { to: "delivered", payments: [] },
  member: "payments",
  invalidate: WRITE_KEYS,
});

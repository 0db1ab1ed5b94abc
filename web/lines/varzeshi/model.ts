import type { TeamPlayer } from "./roster";

export type TeamOrderStatus = "pending" | "printing" | "ready" | "delivered" | "cancelled";

/** One team order of the list. */
export interface TeamOrder {
  id: string;
  number: number;
  teamName: string;
  customer: string;
  model: string;
  counts: Record<string, number>;
  dueAt: string;
  total: string;
  remaining: string;
  status: TeamOrderStatus;
  players: TeamPlayer[];
}

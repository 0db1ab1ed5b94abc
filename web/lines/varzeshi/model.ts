import type { BadgeTone, Stage } from "@/frame/ui";
import type { TeamPlayer } from "./roster";

/** The statuses with their badge and the page's step toward the next one. */
export const TEAM_ORDER_STATUSES: Readonly<Record<TeamOrderStatus, { label: string; tone: BadgeTone; next?: { label: string; to: TeamOrderStatus } }>> = {
  pending: { label: "در انتظار", tone: "neutral", next: { label: "شروع چاپ", to: "printing" } },
  printing: { label: "در حال چاپ", tone: "blue", next: { label: "آماده شد", to: "ready" } },
  ready: { label: "آماده تحویل", tone: "amber", next: { label: "تحویل", to: "delivered" } },
  delivered: { label: "تحویل شد", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
};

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

/** The same statuses as the kit's status steps: each open one's button leads to the next; any status may be cancelled apart. */
export const TEAM_ORDER_STAGES: readonly Stage[] = (Object.keys(TEAM_ORDER_STATUSES) as TeamOrderStatus[]).map((value) => {
  const { label, tone, next } = TEAM_ORDER_STATUSES[value];
  return { value, label, tone, next: next?.to ?? null, button: next?.label ?? null };
});

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { SettlementWrite } from "@/shared/settlement";

// The writes the line helpers send for a line, the same in shape for every
// line: a line's named write (in its own queries.ts) gives the path and what
// goes stale.

/** POST {`path`} {to: "cancelled"}: an order's status call moving it to cancelled. */
export async function cancelOrder(qc: QueryClient, path: string, invalidate: readonly QueryKey[]): Promise<void> {
  await apiRequest(path, { method: "POST", body: { to: "cancelled" } });
  await invalidateAfterWrite(qc, ...invalidate);
}

/** What a reminder run answers: how many were due, how many went out. */
export interface ReminderAnswer {
  candidates?: number;
  sent?: number;
}

/** POST {`path`}, no body: the service's reminders run now. */
export async function runReminders(qc: QueryClient, path: string, invalidate: readonly QueryKey[]): Promise<ReminderAnswer> {
  const answer = await apiRequest<ReminderAnswer>(path, { method: "POST" });
  await invalidateAfterWrite(qc, ...invalidate);
  return answer;
}

/**
 * A settled write sent with nothing to settle: its body as it stands (with
 * its member [] when `emptyMember`), then what it names goes stale.
 */
export async function postUnsettled(qc: QueryClient, write: SettlementWrite, emptyMember = false): Promise<unknown> {
  const body = emptyMember ? { ...write.body, [write.member]: [] } : { ...write.body };
  const answer = await apiRequest(write.path, { method: write.method ?? "POST", body });
  await invalidateAfterWrite(qc, ...write.invalidate);
  return answer;
}

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";

// The writes the line helpers send for a line: the line gives the path and
// what goes stale; the request's shape is the same for every line.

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

/** POST {`path`} with `body`: a record posted as it stands (a form with nothing to settle). */
export async function postRecord(qc: QueryClient, path: string, body: Record<string, unknown>, invalidate: readonly QueryKey[]): Promise<unknown> {
  const answer = await apiRequest(path, { method: "POST", body });
  await invalidateAfterWrite(qc, ...invalidate);
  return answer;
}

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { instantText, rialText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ApprovalRow, ManagerOverview } from "./model";

export const OVERVIEW_KEY = ["manager", "overview"] as const;
export const APPROVALS_KEY = ["approvals"] as const;

/** GET /manager/overview: today's figures for the manager, in rials. */
const overviewSchema = wireRecord<ManagerOverview>({
  today: z.object({ amount: rialText, count: z.number() }).passthrough(),
  changeBp: z.number().nullable().optional(),
  cash: rialText,
  receivables: rialText,
  chequesToday: z.object({ count: z.number(), amount: rialText }).passthrough().nullable().optional(),
  branches: z
    .array(z.object({ id: entityId, name: z.string(), count: z.number(), today: rialText, yesterday: rialText }).passthrough())
    .nullable()
    .optional(),
  openShifts: z.number().nullable().optional(),
  payables: rialText,
});

/** GET /approvals: the requests waiting for a decision. */
const approvalsSchema = wireList(
  wireRecord<ApprovalRow>({
    id: entityId,
    kind: z.string(),
    requesterName: z.string(),
    createdAt: instantText,
    payload: z.object({}).passthrough().nullable().optional(),
    personName: z.string().nullable().optional(),
  }),
);

export const managerOverviewQuery = () => queryOptions({ queryKey: OVERVIEW_KEY, queryFn: () => apiRead(overviewSchema, "/manager/overview") });

export const approvalsQuery = () => queryOptions({ queryKey: APPROVALS_KEY, queryFn: () => apiRead(approvalsSchema, "/approvals") });

/** POST /approvals/{id}/decide: a refused action approved or rejected by the manager; then `approvalDecided`. */
export async function decideApproval(id: string, approve: boolean): Promise<void> {
  await apiRequest(`/approvals/${encodeURIComponent(id)}/decide`, { method: "POST", body: { approve } });
}

/** After a decision (or a failed one): the approvals and the overview go stale. */
export const approvalDecided = (qc: QueryClient) => invalidateAfterWrite(qc, APPROVALS_KEY, OVERVIEW_KEY);

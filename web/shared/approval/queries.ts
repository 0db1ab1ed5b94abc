import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";

export type ApprovalKind = "discount" | "credit";

/** The body of POST /approvals; the members are copied unchanged from the refusal. */
export type ApprovalRequest =
  | { kind: "discount"; discountBp: unknown; subtotal: unknown; note: string }
  | { kind: "credit"; personId: unknown; amount: unknown; note: string };

/** GET /approvals/{id}: "approved", "rejected" or "expired" once decided; anything else while waiting. */
export interface ApprovalStatus {
  status: string;
  decisionNote?: string | null;
}

const statusSchema = wireRecord<ApprovalStatus>({ status: z.string(), decisionNote: z.string().nullable().optional() });

/** The keys of a manager's approval request. */
export const approvalKeys = { one: (id: string | null) => ["approval", id] as const };

/** Where a manager's approval request stands. */
export const approvalStatusQuery = (id: string | null) =>
  queryOptions({
    queryKey: approvalKeys.one(id),
    queryFn: () => apiRead(statusSchema, `/approvals/${encodeURIComponent(id ?? "")}`),
  });

/**
 * POST /approvals: asks a manager to approve a refused sale; the answer is the
 * request's id, whose state `approvalStatusQuery` then follows. Nothing a page
 * reads changes until the manager decides, so nothing is marked stale.
 */
export function requestApproval(body: ApprovalRequest): Promise<{ id: string }> {
  return apiRequest<{ id: string }>("/approvals", { method: "POST", body });
}

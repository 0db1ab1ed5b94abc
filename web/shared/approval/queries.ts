import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { ApprovalStatus } from "./useManagerApproval";

const statusSchema = wireRecord<ApprovalStatus>({ status: z.string(), decisionNote: z.string().nullable().optional() });

/** The keys of a manager's approval request. */
export const approvalKeys = { one: (id: string | null) => ["approval", id] as const };

/** Where a manager's approval request stands. */
export const approvalStatusQuery = (id: string | null) =>
  queryOptions({
    queryKey: approvalKeys.one(id),
    queryFn: () => apiRead(statusSchema, `/approvals/${encodeURIComponent(id ?? "")}`),
  });

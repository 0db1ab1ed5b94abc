import { infiniteQueryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { instantText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { AuditEntry } from "./model";

/** Rows asked for at a time; a shorter page is the last. */
export const AUDIT_PAGE = 50;

/** The filters of the audit list, sent as they are (empty ones are left out by the client). */
export interface AuditFilters {
  userId: string;
  entity: string;
  entityId: string;
}

const auditPageSchema = wireList(
  wireRecord<AuditEntry>({
    id: entityId,
    createdAt: instantText,
    userName: z.string().nullable().optional(),
    action: z.string(),
    entity: z.string(),
    entityId: z.string().nullable().optional(),
    ip: z.string().nullable().optional(),
  }),
);

export const auditKeys = {
  all: ["audit"] as const,
  list: (filters: AuditFilters) => ["audit", filters] as const,
};

/** The audit trail, newest first, paged by the last row's id. */
export const auditQuery = (filters: AuditFilters) =>
  infiniteQueryOptions({
    queryKey: auditKeys.list(filters),
    initialPageParam: "",
    queryFn: ({ pageParam }) => apiRead(auditPageSchema, "/audit", { query: { take: String(AUDIT_PAGE), ...filters, cursor: pageParam } }),
    getNextPageParam: (last) => (last.length === AUDIT_PAGE ? last[last.length - 1].id : undefined),
  });

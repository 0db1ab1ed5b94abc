import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { instantText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BackupSnapshot } from "./model";

export const SNAPSHOTS_KEY = ["backup", "snapshots"] as const;

/** GET /backup/snapshots: the cloud copies; a copy may come without its size or row count. */
const snapshotsSchema = wireList(
  wireRecord<BackupSnapshot>({
    id: entityId,
    createdAt: instantText,
    kind: z.string(),
    sizeBytes: z.number().finite().nonnegative().nullable().optional(),
    rows: z.number().finite().nonnegative().nullable().optional(),
  }),
);

export const snapshotsQuery = () => queryOptions({ queryKey: SNAPSHOTS_KEY, queryFn: () => apiRead(snapshotsSchema, "/backup/snapshots") });

/**
 * POST /backup/restore, outside any business: a new business made from a backup
 * file (`file` in base64, `name` when one was typed); answers the new business.
 */
export const restoreFromFile = (body: { file: string; name?: string }) =>
  apiRequest<{ tenantId: string }>("/backup/restore", { method: "POST", body, noTenant: true });

/** POST /backup/snapshots: a cloud backup of the business now; then `snapshotTaken`. */
export async function takeCloudSnapshot(): Promise<void> {
  await apiRequest("/backup/snapshots", { method: "POST" });
}

/** After a cloud backup: the snapshots go stale. */
export const snapshotTaken = (qc: QueryClient) => invalidateAfterWrite(qc, SNAPSHOTS_KEY);

/** POST /backup/snapshots/{id}/restore: a new business made from a cloud backup; answers it. */
export const restoreCloudSnapshot = (id: string) =>
  apiRequest<{ tenantId: string }>(`/backup/snapshots/${encodeURIComponent(id)}/restore`, { method: "POST", body: {} });

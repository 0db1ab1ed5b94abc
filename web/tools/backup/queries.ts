import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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

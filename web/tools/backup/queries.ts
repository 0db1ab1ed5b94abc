import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BackupSnapshot } from "./BackupPage";

export const SNAPSHOTS_KEY = ["backup", "snapshots"] as const;
export const snapshotsQuery = () =>
  queryOptions({ queryKey: SNAPSHOTS_KEY, queryFn: () => apiRead(wireList(wireRecord<BackupSnapshot>({ id: entityId })), "/backup/snapshots") });

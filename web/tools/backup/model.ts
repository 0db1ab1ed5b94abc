export interface BackupSnapshot {
  id: string;
  createdAt: string;
  kind: string;
  sizeBytes?: number | null;
  rows?: number | null;
}

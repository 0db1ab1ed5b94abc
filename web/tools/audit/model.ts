export interface AuditEntry {
  id: string;
  createdAt: string;
  userName: string | null;
  action: string;
  entity: string;
  entityId: string | null;
  ip: string | null;
  before: unknown;
  after: unknown;
}

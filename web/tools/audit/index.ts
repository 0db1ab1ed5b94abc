export { AuditPage, AUDIT_PAGE, ENTITIES, type AuditEntry } from "./AuditPage";
export { auditDiff, DIFF_LIMIT, type FieldChange } from "./diff";

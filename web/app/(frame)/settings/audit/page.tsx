import { AuditPage } from "@/tools/audit/AuditPage";

export default AuditPage;

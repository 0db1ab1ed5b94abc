import { AuditPage } from "@/tools/audit";

export default AuditPage;

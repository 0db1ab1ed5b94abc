import { CompliancePage } from "@/lines/arayeshi/CompliancePage";

export default CompliancePage;

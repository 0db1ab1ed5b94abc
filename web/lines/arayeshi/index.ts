export { CompliancePage, COMPLIANCE_TONES } from "./CompliancePage";
export type { ComplianceSettings, CosmeticProduct } from "./queries";

export { CompliancePage, COMPLIANCE_TONES, type ComplianceSettings, type CosmeticProduct } from "./CompliancePage";

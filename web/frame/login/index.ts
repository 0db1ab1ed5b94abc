export { LoginPage, afterLoginTarget, deviceName, RESEND_SECONDS } from "./LoginPage";
export { BusinessesPage, fetchMyTenants, myTenantsQueryKey, tenantSummarySchema, type TenantSummary } from "./BusinessesPage";
export { SupportLoginPage, readSupportLink, pageLoad, SUPPORT_DEFAULT_NAME, SUPPORT_LINK_INVALID } from "./SupportLoginPage";
export { EntryFrame } from "./EntryFrame";
export { editionFeatureLabels, entryBrand, type EntryBrand } from "./brand";
export { safeNext } from "./next";

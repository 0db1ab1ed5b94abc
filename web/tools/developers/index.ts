export { DeveloperPortalPage, MethodBadge, SDKS } from "./PortalPage";
export { DeveloperSharePage, SHARE_INCOMPLETE } from "./SharePage";
export { DeveloperAppsPage, SANDBOX_PRODUCTS } from "./AppsPage";
export { ConsentPage, BAD_RETURN_ADDRESS, FRAMED_TEXT } from "./ConsentPage";
export { SHARE_INVALID, type AuthorizeInfo, type DeveloperShare, type OAuthApp, type OAuthAppGrant } from "./queries";
export * from "./console";
export * from "./oauth";
export { SIGNATURE_SAMPLES } from "./signatureSamples";

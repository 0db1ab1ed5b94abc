export { DeveloperPortalPage, MethodBadge, SDKS } from "./PortalPage";
export { DeveloperSharePage, SHARE_INCOMPLETE, SHARE_INVALID, type DeveloperShare } from "./SharePage";
export { DeveloperAppsPage, SANDBOX_PRODUCTS, type OAuthApp, type OAuthAppGrant } from "./AppsPage";
export { ConsentPage, BAD_RETURN_ADDRESS, FRAMED_TEXT, type AuthorizeInfo } from "./ConsentPage";
export * from "./console";
export * from "./oauth";
export { SIGNATURE_SAMPLES } from "./signatureSamples";

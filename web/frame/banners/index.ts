export { APP_VERSION } from "./version";
export { installErrorReporter, uninstallErrorReporter, reportError, MAX_REPORTS_PER_LOAD, type ErrorReport } from "./errorReporter";
export { DISMISSED_KEY, loadDismissed, storeDismissed } from "./dismissed";
export { Banners } from "./Banners";
export { announcementsQueryKey, versionQueryKey, type Announcement, type VersionInfo } from "./queries";
export { FrameErrorPage, type ErrorPageProps } from "./ErrorPages";
export { GlobalErrorPage } from "./GlobalErrorPage";
export { WidgetBoundary, type WidgetBoundaryProps } from "./WidgetBoundary";

export { publicFetch, PublicError, PUBLIC_ERROR_TEXT, plainFetch, surveyFetch, segment, type PublicFetchOptions } from "./client";
export { safeExternalUrl, goToExternal } from "./safety";
export { PublicPage, PublicShell, PublicQuery, useLinkParams, publicErrorText, type PublicQueryProps } from "./PublicPage";

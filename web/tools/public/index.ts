export {
  publicFetch,
  publicRead,
  PublicError,
  PUBLIC_ERROR_TEXT,
  plainFetch,
  plainRead,
  surveyFetch,
  surveyRead,
  segment,
  linkPath,
  type LinkPath,
  type PublicFetchOptions,
} from "./client";
export { safeExternalUrl, goToExternal } from "./safety";
export { PublicPage, PublicShell, PublicQuery, PublicFailure, useLinkParams, publicErrorText, refusesLink, type PublicQueryProps } from "./PublicPage";

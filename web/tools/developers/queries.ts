import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { AnswerError, apiRead } from "@/frame/api";
import { instantText } from "@/frame/api/answerShapes";
import { fetchMyTenants, myTenantsQueryKey } from "@/frame/login";
import { linkPath, plainRead, PublicError, publicRead, refusesLink } from "@/tools/public";
import { DOCS_FAILED, openApiDocumentSchema, type OpenApiDocument } from "./console";

/** A row of GET /oauth/apps. */
export const oauthAppSchema = z.object({ id: z.string(), name: z.string(), clientId: z.string(), scopes: z.array(z.string()) });
export type OAuthApp = z.infer<typeof oauthAppSchema>;

/** A row of GET /oauth/apps/{id}/grants. */
export const oauthAppGrantSchema = z.object({
  id: z.string(),
  business: z.string(),
  product: z.string(),
  createdAt: instantText,
  revokedAt: z.string().nullable(),
});
export type OAuthAppGrant = z.infer<typeof oauthAppGrantSchema>;

/** GET /public/v1/developer-share/{token}: one connection's data, shared with the site's developer. */
export const developerShareSchema = z.object({
  business: z.string(),
  connection: z.object({ kind: z.string(), siteUrl: z.string().nullish() }),
  expiresAt: instantText,
  apiBase: z.string(),
  scopes: z.array(z.string()),
  apiKey: z.string(),
});
export type DeveloperShare = z.infer<typeof developerShareSchema>;

export const SHARE_INVALID = "لینک نامعتبر است";

/**
 * The shared connection data. A link the service refuses (or an answer that
 * is not one) fails as "لینک نامعتبر است" or the service's own words; a
 * failure of the service or the network stays as it is, to be asked again.
 */
async function readShare(token: string): Promise<DeveloperShare> {
  try {
    return await publicRead(developerShareSchema, linkPath`/public/v1/developer-share/${token}`);
  } catch (error) {
    if (refusesLink(error)) throw new ShareRefused(error instanceof PublicError && error.fromReply ? error.message : SHARE_INVALID);
    if (error instanceof AnswerError) throw new ShareRefused(SHARE_INVALID);
    throw error;
  }
}

/** The share link itself is not (or no longer) good: asking again changes nothing. */
export class ShareRefused extends Error {
  constructor(message: string) {
    super(message);
    this.name = "ShareRefused";
  }
}

/** GET /oauth/authorize-info: the application and the labels of the scopes it asks for. */
export const authorizeInfoSchema = z.object({
  name: z.string(),
  website: z.string().nullish(),
  scopes: z.array(z.object({ scope: z.string(), label: z.string() })),
});
export type AuthorizeInfo = z.infer<typeof authorizeInfoSchema>;

function readDocument(): Promise<OpenApiDocument> {
  return plainRead(openApiDocumentSchema, linkPath`/public/v1/openapi.json`, DOCS_FAILED);
}

/** The keys of the developer pages' reads. */
export const developerKeys = {
  openApi: ["public-openapi"] as const,
  share: (token: string | null) => ["developer-share", token] as const,
  apps: ["oauth", "apps"] as const,
  grants: (appId: string) => ["oauth", "apps", appId, "grants"] as const,
  authorizeInfo: (clientId: string, redirectUri: string, scope: string) => ["oauth-authorize-info", clientId, redirectUri, scope] as const,
};

/** The public API's description; it does not change while the page is open. */
export const openApiQuery = () => queryOptions({ queryKey: developerKeys.openApi, queryFn: readDocument, staleTime: Infinity });

/** What an owner shared with the developer of their site. */
export const developerShareQuery = (token: string | null) =>
  queryOptions({ queryKey: developerKeys.share(token), queryFn: () => readShare(token ?? "") });

/** The developer's OAuth applications. */
export const oauthAppsQuery = () =>
  queryOptions({ queryKey: developerKeys.apps, queryFn: () => apiRead(z.array(oauthAppSchema), "/oauth/apps", { noTenant: true }) });

/** The businesses connected to one application. */
export const oauthGrantsQuery = (appId: string) =>
  queryOptions({
    queryKey: developerKeys.grants(appId),
    queryFn: () => apiRead(z.array(oauthAppGrantSchema), `/oauth/apps/${encodeURIComponent(appId)}/grants`, { noTenant: true }),
  });

/** The application asking for consent, as the service knows it for this client and return address. */
export const authorizeInfoQuery = (clientId: string, redirectUri: string, scope: string) =>
  queryOptions({
    queryKey: developerKeys.authorizeInfo(clientId, redirectUri, scope),
    queryFn: () =>
      apiRead(authorizeInfoSchema, "/oauth/authorize-info", {
        query: { client_id: clientId, redirect_uri: redirectUri, scope },
        noTenant: true,
      }),
  });

/** The user's businesses, as the business list reads them. */
export const myTenantsQuery = () => queryOptions({ queryKey: myTenantsQueryKey, queryFn: fetchMyTenants });

import { useEffect } from "react";
import { useRouter } from "next/navigation";
import { API_BASE, ApiError, NETWORK_MESSAGE, statusMessage } from "@/frame/api";
import { useSession } from "@/frame/session";
import { PUBLIC_ADDRESS_MISSING } from "@/frame/platform";

/** The scopes an application may ask for, in the order they are offered. */
export const OAUTH_SCOPES: readonly string[] = [
  "products:read",
  "stock:read",
  "prices:read",
  "orders:read",
  "orders:write",
  "customers:read",
  "customers:write",
  "invoices:read",
  "webhooks:manage",
];
export const DEFAULT_APP_SCOPES: readonly string[] = ["products:read", "stock:read", "orders:write"];

/** The roles that may connect a business to an application. */
export const CONSENT_ROLES: readonly string[] = ["مالک", "مدیر"];

/** The login page, coming back to `next` (a path of this site, with its query) afterwards. */
export function loginUrl(next: string): string {
  return "/login?next=" + encodeURIComponent(next);
}

/**
 * A page outside the frame that needs a login: once the session is known and
 * there is none, it is replaced by the login page, which returns to `next`.
 * True once a login exists.
 */
export function useLoginGuard(next: () => string): boolean {
  const { ready, auth } = useSession();
  const router = useRouter();
  const loggedOut = ready && auth === null;
  useEffect(() => {
    if (loggedOut) router.replace(loginUrl(next()));
    // `next` is read once, when the login turns out to be missing.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [loggedOut, router]);
  return ready && auth !== null;
}

/** The consent request as the application sent it, from the page's query. */
export interface ConsentQuery {
  clientId: string;
  redirectUri: string;
  scope: string;
  state: string;
  codeChallenge: string;
  codeChallengeMethod: string;
}

export function readConsentQuery(param: (name: string) => string): ConsentQuery {
  return {
    clientId: param("client_id"),
    redirectUri: param("redirect_uri"),
    scope: param("scope"),
    state: param("state"),
    codeChallenge: param("code_challenge"),
    codeChallengeMethod: param("code_challenge_method"),
  };
}

/** The body of the allow request; `state` and the challenge are left out when the query lacks them. */
export function authorizeBody(query: ConsentQuery): Record<string, string> {
  const body: Record<string, string> = { clientId: query.clientId, redirectUri: query.redirectUri, scope: query.scope };
  if (query.state) body.state = query.state;
  if (query.codeChallenge) body.codeChallenge = query.codeChallenge;
  if (query.codeChallengeMethod) body.codeChallengeMethod = query.codeChallengeMethod;
  return body;
}

/**
 * Where a refusal sends the browser: the redirect address with its own query
 * kept, `error` = "access_denied" and, when the request had one, its `state`.
 * Null when the address cannot be read.
 */
export function cancelTarget(redirectUri: string, state: string): string | null {
  let url: URL;
  try {
    url = new URL(redirectUri);
  } catch {
    return null;
  }
  url.searchParams.set("error", "access_denied");
  if (state) url.searchParams.set("state", state);
  return url.href;
}

/**
 * The allow request: plain (no renewal, no retry), with the login's token and
 * the chosen business. Resolves with the address the service sends the browser
 * to; a refusal or a reply without one raises an ApiError.
 */
export async function allowConsent(query: ConsentQuery, accessToken: string, tenantId: string): Promise<unknown> {
  let response: Response;
  try {
    response = await fetch(API_BASE + "/oauth/authorize", {
      method: "POST",
      headers: { "content-type": "application/json", authorization: `Bearer ${accessToken}`, "x-tenant-id": tenantId },
      body: JSON.stringify(authorizeBody(query)),
    });
  } catch {
    throw new ApiError(0, "NETWORK", NETWORK_MESSAGE, null);
  }
  let reply: Record<string, unknown> = {};
  try {
    const parsed: unknown = JSON.parse(await response.text());
    if (parsed !== null && typeof parsed === "object") reply = parsed as Record<string, unknown>;
  } catch {
    // An empty or unreadable reply has neither a message nor an address.
  }
  const said = typeof reply.message === "string" && reply.message !== "" ? reply.message : null;
  if (!response.ok || !reply.redirect) {
    // A failure without words is worded by its status (`errorText`: "خطای سرور؛ …" for a 5xx).
    const message = said ?? (response.ok ? "خطا" : statusMessage(response.status));
    throw new ApiError(response.status, typeof reply.code === "string" ? reply.code : undefined, message, null);
  }
  return reply.redirect;
}

/**
 * The flow an application follows, as shown to its developer once it is made;
 * `base` is the public pages' address (`publicBase`), and without one the
 * authorise line says it is not set.
 */
export function oauthFlowText(base: string | null, clientId: string, redirectUri: string, scopes: readonly string[]): string {
  const authorize =
    base === null
      ? PUBLIC_ADDRESS_MISSING
      : `${base}/oauth/authorize?client_id=${encodeURIComponent(clientId)}` +
        `&redirect_uri=${encodeURIComponent(redirectUri)}` +
        `&scope=${scopes.join("%20")}` +
        `&state=RANDOM&code_challenge=…&code_challenge_method=S256`;
  return [
    authorize,
    "",
    `POST ${API_BASE}/oauth/token`,
    "grant_type=authorization_code&client_id=…&code=…&redirect_uri=…&code_verifier=…",
  ].join("\n");
}

/** The redirect addresses as typed: split at white space, empty pieces dropped. */
export function splitRedirects(text: string): string[] {
  return text.split(/\s+/).filter((s) => s !== "");
}

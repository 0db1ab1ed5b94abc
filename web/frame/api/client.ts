import { authStore, checkSentSession, readSessionUser, type AuthSession, type SessionUser } from "./auth";
import { ApiError, statusMessage, unreachableError, type ApiErrorBody } from "./errors";

const DEFAULT_API_BASE = "http://localhost/api/v1";

/** The service base address (a build setting), ending in /api/v1, no trailing slash. */
export const API_BASE: string = (process.env.NEXT_PUBLIC_API_BASE || DEFAULT_API_BASE).replace(/\/+$/, "");

export type QueryValue = string | number | boolean | bigint | null | undefined;

export interface RequestOptions {
  method?: string;
  /** Entries that are null, undefined or "" are left out. */
  query?: Record<string, QueryValue>;
  headers?: Record<string, string>;
  /** Any JSON value; big integers go out as decimal strings. Null is a body too. */
  body?: unknown;
  /** Leave out the x-tenant-id header of the selected business. */
  noTenant?: boolean;
  /**
   * Sent once under this session (null: without authorisation) instead of the
   * stored one: never renewed, never held for a login again. The logout's
   * request, sent after the session has ended here.
   */
  session?: AuthSession | null;
}

/** How an authenticated request goes out, beside what `RequestOptions` says. */
export interface SendOptions extends RequestOptions {
  /** The answer is a file, not JSON: no accept header is sent. */
  binary?: boolean;
  /** Sends each attempt (fetch by default); a download passes one that keeps its time limit. */
  transport?: (url: string, init: RequestInit) => Promise<Response>;
}

/** Text shown when a reply that should be JSON is not. */
export const UNREADABLE_REPLY = "پاسخ سرور قابل خواندن نیست";

export function buildUrl(path: string, query?: Record<string, QueryValue>): string {
  // A base without a host (same-origin service) is taken relative to the page.
  const url = new URL(API_BASE + path, typeof location === "undefined" ? undefined : location.href);
  if (query) {
    for (const [name, value] of Object.entries(query)) {
      if (value === null || value === undefined || value === "") continue;
      url.searchParams.set(name, String(value));
    }
  }
  return url.toString();
}

/** JSON with every big integer written as a string of its decimal digits. */
export function toJson(value: unknown): string {
  return JSON.stringify(value, (_key, v: unknown) => (typeof v === "bigint" ? v.toString() : v));
}

/** The headers of a request sent under `session` (null: without authorisation). */
function buildHeaders(options: SendOptions, session: AuthSession | null): Headers {
  const headers = new Headers();
  if (!options.binary) headers.set("accept", "application/json");
  for (const [name, value] of Object.entries(options.headers ?? {})) headers.set(name, value);
  if (options.body !== undefined) headers.set("content-type", "application/json");
  if (session) headers.set("authorization", `Bearer ${session.accessToken}`);
  const tenant = authStore.tenant();
  // Never under a login or business another tab put in place of this tab's.
  checkSentSession(session, options.noTenant ? undefined : tenant);
  // No business chosen: no header at all (an empty one names no business).
  if (tenant !== null && tenant !== "" && !options.noTenant) headers.set("x-tenant-id", tenant);
  return headers;
}

function parseReply(text: string): unknown {
  if (text === "") return undefined;
  try {
    return JSON.parse(text);
  } catch (cause) {
    throw new SyntaxError(UNREADABLE_REPLY, { cause });
  }
}

function failureBody(text: string): unknown {
  try {
    return parseReply(text);
  } catch {
    return undefined;
  }
}

function messageOf(body: unknown, status: number): string {
  if (body && typeof body === "object") {
    const message = (body as ApiErrorBody).message;
    if (typeof message === "string" && message !== "") return message;
    if (Array.isArray(message)) {
      const joined = message.filter((m) => typeof m === "string").join("، ");
      if (joined !== "") return joined;
    }
  }
  return statusMessage(status);
}

/** The ApiError of a refusal whose body has been parsed. */
function refusalOf(status: number, body: unknown): ApiError {
  const errorBody = body && typeof body === "object" ? (body as ApiErrorBody) : null;
  const code = typeof errorBody?.code === "string" ? errorBody.code : undefined;
  return new ApiError(status, code, messageOf(body, status), errorBody);
}

const unreachable = unreachableError;

async function send(path: string, options: SendOptions, session: AuthSession | null): Promise<Response> {
  // Built before sending, so that a refusal to send under another tab's login is not a network failure.
  const headers = buildHeaders(options, session);
  const transport = options.transport ?? fetch;
  try {
    return await transport(buildUrl(path, options.query), {
      method: options.method ?? "GET",
      headers,
      body: options.body === undefined ? undefined : toJson(options.body),
    });
  } catch {
    throw unreachable();
  }
}

const sameToken = (a: AuthSession | null, b: AuthSession) => a !== null && a.accessToken === b.accessToken;

/**
 * The one way logged-in pages call the service. Resolves with the parsed
 * JSON answer (undefined for 204 or an empty reply); rejects with ApiError.
 * The request goes out as `apiFetch` sends it.
 */
export async function apiRequest<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
  const response = await apiFetch(path, options);
  if (response.status === 204) return undefined as T;

  let text: string;
  try {
    text = await response.text();
  } catch {
    throw unreachable();
  }
  // A failure's body that is not JSON (a gateway's page) is a failure without words.
  if (!response.ok) throw refusalOf(response.status, failureBody(text));
  return parseReply(text) as T;
}

/**
 * The one authenticated request, whatever its answer (JSON, or a file):
 * resolves with the last answer as it came, body unread, any status;
 * rejects with ApiError: status 0 when the service cannot be reached, or the
 * session's ending 401 when the login over the page it waited for did not
 * happen.
 *
 * A 401 to a request sent under a session is answered by the session it
 * carried: when the stored token has changed since (renewed, or logged in
 * again), the request is sent once more with it, as long as it is the same
 * user's; otherwise the session is renewed (one renewal shared by every
 * request that meets the same expired token). A renewal the service cannot
 * give now (unreachable, 5xx, 429) fails the request as unreachable and keeps
 * the session; a refused one ends it, and the request waits for the user to
 * log in again over the page (`onSessionEnded`) and is then sent once more.
 */
export async function apiFetch(path: string, options: SendOptions = {}): Promise<Response> {
  if (options.session !== undefined) return send(path, options, options.session);
  // While the user logs in again, requests for the business wait for it (the
  // login itself goes without the business header).
  const waiting = loggingIn;
  if (waiting && !options.noTenant && !(await waiting.done)) throw waiting.refusal;

  let carried = authStore.get();
  let response = await send(path, options, carried);
  let attempt = 0;
  let loggedInAgain = false;
  while (response.status === 401 && carried !== null) {
    const held = authStore.get();
    let next: AuthSession | null = null;
    if (held !== null && !sameToken(held, carried)) {
      // Renewed or logged in again since this request went out.
      next = held;
    } else if (held !== null && attempt === 0) {
      const outcome = await renewShared(held, response);
      if (outcome === "unreachable") throw unreachable();
      if (outcome === "renewed") next = authStore.get();
    } else if (held !== null) {
      // The token just renewed is refused too: the session has ended.
      endSession(held, response);
    }
    if (next === null && authStore.get() === null && loggingIn && !loggedInAgain) {
      // The session has ended: wait for the user to log in again over the page.
      loggedInAgain = true;
      if (await loggingIn.done) next = authStore.get();
    }
    // Never sent on behalf of another user, nor more than a few times.
    if (next === null || next.user.id !== carried.user.id || attempt === 3) break;
    attempt += 1;
    carried = next;
    response = await send(path, options, carried);
  }
  return response;
}

/** What a renewal came to: a new token, the refresh token refused, or no answer to go by now. */
type RenewalOutcome = "renewed" | "refused" | "unreachable";

/**
 * A renewal answer that refuses the refresh token itself: 401, 403, or another
 * 4xx (a token the service does not take, an empty one among them). 408 and
 * 429, like every 5xx, only say "not now".
 */
const refusesToken = (status: number) => status >= 400 && status <= 499 && status !== 408 && status !== 429;

async function renew(session: AuthSession, refused: Response): Promise<RenewalOutcome> {
  let response: Response;
  let answer: unknown;
  try {
    response = await fetch(API_BASE + "/auth/refresh", {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ refreshToken: session.refreshToken }),
    });
    if (!response.ok) {
      if (!refusesToken(response.status)) return "unreachable";
      endSession(session, refused);
      return "refused";
    }
    answer = await response.json();
  } catch {
    // Unreachable, or an answer that is not JSON: the session stays as it is.
    return "unreachable";
  }
  const next = readRenewal(answer);
  if (next === null) {
    // Accepted, yet without a token to go on with: the held one is spent.
    endSession(session, refused);
    return "refused";
  }
  // Written only over the session it renewed: after a logout or another login
  // meanwhile, the requests go by what is stored now.
  if (!sameToken(authStore.get(), session)) return "renewed";
  authStore.set(renewedSession(session, next));
  return "renewed";
}

/**
 * The renewal answer: a new access token always; a refresh token and a user
 * only when the service sends them. A member that is missing or unreadable
 * is read as not sent, so the held one stays.
 */
interface Renewal {
  accessToken: string;
  refreshToken?: string;
  user?: SessionUser;
}

function readRenewal(answer: unknown): Renewal | null {
  if (typeof answer !== "object" || answer === null || Array.isArray(answer)) return null;
  const { accessToken, refreshToken, user } = answer as Record<string, unknown>;
  if (typeof accessToken !== "string" || accessToken === "") return null;
  return {
    accessToken,
    refreshToken: typeof refreshToken === "string" && refreshToken !== "" ? refreshToken : undefined,
    user: readSessionUser(user) ?? undefined,
  };
}

function renewedSession(held: AuthSession, next: Renewal): AuthSession {
  return {
    accessToken: next.accessToken,
    refreshToken: next.refreshToken ?? held.refreshToken,
    user: next.user ?? held.user,
  };
}

/** The renewal under way, and the access token it replaces. */
let renewal: { token: string; outcome: Promise<RenewalOutcome> } | null = null;

/**
 * Renews `session` (the stored one). Every request that meets the same
 * expired token while the renewal is under way shares it; once it has
 * settled, a request that carried that token finds the stored one changed
 * (renewed) or gone (refused), and only a token that is still held after a
 * failure that kept it asks again.
 */
function renewShared(session: AuthSession, refused: Response): Promise<RenewalOutcome> {
  if (renewal?.token === session.accessToken) return renewal.outcome;
  const mine = { token: session.accessToken, outcome: renew(session, refused) };
  renewal = mine;
  void mine.outcome.then(() => {
    if (renewal === mine) renewal = null;
  });
  return mine.outcome;
}

/**
 * Asked when the service has refused the session: lets the user log in again
 * over the page. Resolves true once a session of the same user is stored
 * again, false when they cancel or log in as someone else.
 */
export type LoginAgain = (ended: AuthSession) => Promise<boolean>;

let loginAgainHandler: LoginAgain | null = null;
/** The login again under way, and the refusal the requests waiting for it fail with when it does not happen. */
let loggingIn: { done: Promise<boolean>; refusal: ApiError } | null = null;

/** Installs the way back in when a session ends (the logged-in frame); returns its remover. */
export function onSessionEnded(handler: LoginAgain): () => void {
  loginAgainHandler = handler;
  return () => {
    if (loginAgainHandler === handler) loginAgainHandler = null;
  };
}

/** The 401 as a request would fail with it, read from a copy (the body is still the request's own). */
async function endingRefusal(refused: Response): Promise<ApiError> {
  try {
    const text = await refused.clone().text();
    return refusalOf(401, text === "" ? undefined : JSON.parse(text));
  } catch {
    return refusalOf(401, undefined);
  }
}

/**
 * Ends `session`: removes it from storage (unless another has been stored
 * since; the business stays) and asks the user, once for every request that
 * meets the end, to log in again.
 */
function endSession(session: AuthSession, refused: Response): void {
  if (sameToken(authStore.get(), session)) authStore.set(null);
  const handler = loginAgainHandler;
  if (loggingIn || !handler) return;
  const mine = { done: Promise.resolve(false), refusal: refusalOf(401, undefined) };
  mine.done = endingRefusal(refused)
    .then((refusal) => {
      mine.refusal = refusal;
      return handler(session);
    })
    .catch(() => false);
  loggingIn = mine;
  void mine.done.then(() => {
    if (loggingIn === mine) loggingIn = null;
  });
}

/**
 * Authenticated GET of a binary answer (a document the service stores), sent
 * and renewed as every request is, without the accept header.
 */
export async function apiBlob(path: string): Promise<Blob> {
  const response = await apiFetch(path, { binary: true });
  if (!response.ok) throw new ApiError(response.status, undefined, statusMessage(response.status), null);
  try {
    return await response.blob();
  } catch {
    throw unreachable();
  }
}

import { authStore, readSessionUser, type AuthSession, type SessionUser } from "./auth";
import { ApiError, NETWORK_MESSAGE, statusMessage, type ApiErrorBody } from "./errors";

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

function buildHeaders(options: RequestOptions): Headers {
  const headers = new Headers();
  headers.set("accept", "application/json");
  for (const [name, value] of Object.entries(options.headers ?? {})) headers.set(name, value);
  if (options.body !== undefined) headers.set("content-type", "application/json");
  const session = authStore.get();
  if (session) headers.set("authorization", `Bearer ${session.accessToken}`);
  const tenant = authStore.tenant();
  if (tenant !== null && !options.noTenant) headers.set("x-tenant-id", tenant);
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

async function send(path: string, options: RequestOptions): Promise<Response> {
  try {
    return await fetch(buildUrl(path, options.query), {
      method: options.method ?? "GET",
      headers: buildHeaders(options),
      body: options.body === undefined ? undefined : toJson(options.body),
    });
  } catch {
    throw new ApiError(0, "NETWORK", NETWORK_MESSAGE, null);
  }
}

/**
 * The one way logged-in pages call the service. Resolves with the parsed
 * JSON answer (undefined for 204 or an empty reply); rejects with ApiError.
 */
export async function apiRequest<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
  const hadSession = authStore.get() !== null;
  let response = await send(path, options);
  if (response.status === 401 && hadSession && (await refreshSession())) {
    response = await send(path, options);
  }
  if (response.status === 204) return undefined as T;

  let text: string;
  try {
    text = await response.text();
  } catch {
    throw new ApiError(0, "NETWORK", NETWORK_MESSAGE, null);
  }
  const body = parseReply(text);

  if (!response.ok) {
    if (response.status === 401) authStore.set(null);
    const errorBody = body && typeof body === "object" ? (body as ApiErrorBody) : null;
    const code = typeof errorBody?.code === "string" ? errorBody.code : undefined;
    throw new ApiError(response.status, code, messageOf(body, response.status), errorBody);
  }
  return body as T;
}

async function renew(): Promise<boolean> {
  const session = authStore.get();
  if (!session) return false;
  let response: Response;
  let answer: unknown;
  try {
    response = await fetch(API_BASE + "/auth/refresh", {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ refreshToken: session.refreshToken }),
    });
    if (!response.ok) {
      authStore.set(null);
      return false;
    }
    answer = await response.json();
  } catch {
    // Unreachable or unreadable: the stored session stays as it is.
    return false;
  }
  const next = readRenewal(answer);
  if (next === null) return false;
  authStore.set(renewedSession(session, next));
  return true;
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

let renewal: Promise<boolean> | null = null;

/**
 * Renews the stored session with its refresh token. Single flight: callers
 * that arrive while a renewal is under way share its result; the shared
 * renewal is forgotten one task after it settles.
 */
export function refreshSession(): Promise<boolean> {
  if (renewal) return renewal;
  if (!authStore.get()) return Promise.resolve(false);
  const current = renew();
  renewal = current;
  void current.then(() =>
    setTimeout(() => {
      if (renewal === current) renewal = null;
    }, 0),
  );
  return current;
}

/** Authenticated GET of a binary answer (a document the service stores). */
export async function apiBlob(path: string): Promise<Blob> {
  const headers = new Headers();
  const session = authStore.get();
  if (session) headers.set("authorization", `Bearer ${session.accessToken}`);
  headers.set("x-tenant-id", authStore.tenant() ?? "");
  const response = await fetch(API_BASE + path, { headers });
  if (!response.ok) throw new ApiError(response.status, undefined, statusMessage(response.status), null);
  return response.blob();
}

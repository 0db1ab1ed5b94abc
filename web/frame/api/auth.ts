import { ApiError } from "./errors";
import { storeFirst } from "./storage";

/** The logged-in user as the login answer and the stored session carry it. */
export interface SessionUser {
  id: string;
  fullName: string;
  mobile: string;
}

/** The login session; `refreshToken` is empty for a support session. */
export interface AuthSession {
  accessToken: string;
  refreshToken: string;
  user: SessionUser;
}

// The stored session is read on every start, before any page has loaded its
// answer schemas, so these two checks are written out by hand; the login
// answer itself is read through the schemas in sessionSchemas.ts.

/**
 * The longest texts a session holds. A name or an id of megabytes is a
 * malformed answer, not one to store: it would fill the storage the
 * session needs. Tokens are bounded more loosely (a signed token carries
 * its claims).
 */
export const SESSION_LIMITS = { id: 200, name: 300, mobile: 50, token: 16_384 } as const;

const within = (value: unknown, max: number): value is string => typeof value === "string" && value.length <= max;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** `value` as a session user (its three texts alone), or null. */
export function readSessionUser(value: unknown): SessionUser | null {
  if (!isRecord(value)) return null;
  const { id, fullName, mobile } = value;
  if (!within(id, SESSION_LIMITS.id) || !within(fullName, SESSION_LIMITS.name) || !within(mobile, SESSION_LIMITS.mobile)) return null;
  return { id, fullName, mobile };
}

/** `value` as a login session (its tokens and user alone), or null. */
export function readAuthSession(value: unknown): AuthSession | null {
  if (!isRecord(value)) return null;
  const { accessToken, refreshToken } = value;
  const user = readSessionUser(value.user);
  if (!within(accessToken, SESSION_LIMITS.token) || !within(refreshToken, SESSION_LIMITS.token) || user === null) return null;
  return { accessToken, refreshToken, user };
}

export const AUTH_KEY = "kelvaro.auth";
export const TENANT_KEY = "kelvaro.tenant";

/**
 * What this tab wrote and the storage would not take (full even once kept
 * answers and drafts gave way): the tab goes on with it, and it lasts only
 * as long as the page. A renewed token is thus used even when it could not
 * be stored.
 */
const unstored = new Map<string, unknown>();

/**
 * The user and business this tab shows (null until it has read its
 * session). Requests go only under them: when another tab logs in as
 * someone else or picks another business, this one sends nothing until it
 * has followed.
 */
let shown: { userId: string | null; tenantId: string | null } | null = null;

/** The text shown when a request is stopped because the session changed in another tab. */
export const SESSION_CHANGED = "ورود یا کسب‌وکار در زبانه‌ای دیگر تغییر کرد؛ درخواست فرستاده نشد.";

function read(key: string): unknown {
  if (unstored.has(key)) return unstored.get(key);
  try {
    const text = localStorage.getItem(key);
    return text === null ? null : JSON.parse(text);
  } catch {
    return null;
  }
}

/** Whether storage holds any text under `key`. */
function stored(key: string): boolean {
  try {
    return localStorage.getItem(key) !== null;
  } catch {
    return false;
  }
}

function write(key: string, value: unknown): void {
  unstored.delete(key);
  if (value === null) {
    try {
      localStorage.removeItem(key);
    } catch {
      // Storage forbidden: nothing was stored either.
    }
  } else if (!storeFirst(key, JSON.stringify(value))) {
    unstored.set(key, value);
  }
}

/**
 * The stored session and selected business. Nothing is cached: every read
 * goes to storage, so a token renewed by one request (in this tab or
 * another) is used by the next.
 */
export const authStore = {
  /**
   * The stored session, or null. An entry that cannot be read as a session
   * (not JSON, a user or token missing or of another type) is removed, so the
   * next start goes to the login page instead of failing on it every time.
   */
  get(): AuthSession | null {
    const value = read(AUTH_KEY);
    if (value === null) {
      if (!unstored.has(AUTH_KEY) && stored(AUTH_KEY)) write(AUTH_KEY, null);
      return null;
    }
    const session = readAuthSession(value);
    if (session !== null) return session;
    write(AUTH_KEY, null);
    return null;
  },
  set(session: AuthSession | null): void {
    write(AUTH_KEY, session);
    if (shown !== null) shown = { ...shown, userId: session?.user.id ?? null };
  },
  tenant(): string | null {
    const value = read(TENANT_KEY);
    return typeof value === "string" ? value : null;
  },
  setTenant(id: string | null): void {
    write(TENANT_KEY, id);
    if (shown !== null) shown = { ...shown, tenantId: id };
  },
  /**
   * The session and business as stored now, taken as what this tab shows:
   * read when the tab starts, and when it follows a change made in another
   * tab (what this tab kept only in memory gives way to what is stored).
   */
  show(): { auth: AuthSession | null; tenantId: string | null } {
    unstored.clear();
    const auth = authStore.get();
    const tenantId = authStore.tenant();
    shown = { userId: auth?.user.id ?? null, tenantId };
    return { auth, tenantId };
  },
  /** The tab no longer shows a session (its session root is gone): requests are not checked against one. */
  unshow(): void {
    shown = null;
  },
};

/**
 * Refuses a request that would go under another user or business than the
 * one this tab shows (`tenant` undefined: sent without the business).
 */
export function checkSentSession(session: AuthSession | null, tenant: string | null | undefined): void {
  if (shown === null) return;
  const userChanged = (session?.user.id ?? null) !== shown.userId;
  const tenantChanged = tenant !== undefined && tenant !== shown.tenantId;
  if (userChanged || tenantChanged) throw new ApiError(409, "SESSION_CHANGED", SESSION_CHANGED, null);
}

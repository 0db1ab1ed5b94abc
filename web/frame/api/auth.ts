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

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** `value` as a session user (its three texts alone), or null. */
export function readSessionUser(value: unknown): SessionUser | null {
  if (!isRecord(value)) return null;
  const { id, fullName, mobile } = value;
  if (typeof id !== "string" || typeof fullName !== "string" || typeof mobile !== "string") return null;
  return { id, fullName, mobile };
}

/** `value` as a login session (its tokens and user alone), or null. */
export function readAuthSession(value: unknown): AuthSession | null {
  if (!isRecord(value)) return null;
  const { accessToken, refreshToken } = value;
  const user = readSessionUser(value.user);
  if (typeof accessToken !== "string" || typeof refreshToken !== "string" || user === null) return null;
  return { accessToken, refreshToken, user };
}

export const AUTH_KEY = "kelvaro.auth";
export const TENANT_KEY = "kelvaro.tenant";

function read(key: string): unknown {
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
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Storage full or forbidden: the session then lasts only as long as the page.
  }
}

/**
 * The stored session and selected business. Nothing is cached: every read
 * goes to storage, so a token renewed by one request is used by the next.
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
      if (stored(AUTH_KEY)) write(AUTH_KEY, null);
      return null;
    }
    const session = readAuthSession(value);
    if (session !== null) return session;
    write(AUTH_KEY, null);
    return null;
  },
  set(session: AuthSession | null): void {
    write(AUTH_KEY, session);
  },
  tenant(): string | null {
    const value = read(TENANT_KEY);
    return typeof value === "string" ? value : null;
  },
  setTenant(id: string | null): void {
    write(TENANT_KEY, id);
  },
};

import { z } from "zod";

/** The logged-in user as the login answer and the stored session carry it. */
export const sessionUserSchema = z.object({ id: z.string(), fullName: z.string(), mobile: z.string() });

/** The login session; `refreshToken` is empty for a support session. */
export const authSessionSchema = z.object({ accessToken: z.string(), refreshToken: z.string(), user: sessionUserSchema });

export type SessionUser = z.infer<typeof sessionUserSchema>;
export type AuthSession = z.infer<typeof authSessionSchema>;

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
    const session = authSessionSchema.safeParse(value);
    if (session.success) return session.data;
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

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
  get(): AuthSession | null {
    const value = read(AUTH_KEY);
    if (!value || typeof value !== "object") return null;
    const session = value as AuthSession;
    return typeof session.accessToken === "string" ? session : null;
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

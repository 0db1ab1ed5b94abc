"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { AUTH_KEY, authStore, TENANT_KEY, type AuthSession } from "@/frame/api";
import { clearAppCache } from "@/frame/api/appCache";
import { logoutOnService, setUserMode } from "./api";
import { Session } from "./context";
import { dropKeptContext } from "./keptContext";
import { fiscalYearInForce, grants } from "./rules";
import type { Permission, SessionContext, TenantContext, UserMode } from "./types";

/** What the root session holds; the business context is read by TenantSession on top of it. */
export interface SessionBase {
  ready: boolean;
  auth: AuthSession | null;
  tenantId: string | null;
  pickedYear: string | null;
  setPickedYear: (id: string | null) => void;
  login: (session: AuthSession) => void;
  logout: () => Promise<void>;
  selectTenant: (id: string | null) => void;
  setMode: (mode: UserMode) => Promise<void>;
}

export const SessionBaseContext = createContext<SessionBase | null>(null);

export function useSessionBase(): SessionBase {
  const value = useContext(SessionBaseContext);
  if (!value) throw new Error("SessionProvider لازم است");
  return value;
}

const NO_ARCHETYPES: TenantContext["archetypes"] = [];
const noPermission = (permission: Permission) => grants(undefined, permission);

/**
 * The login session every page has: the stored session and business, and
 * logging in and out. It needs no query cache: the pages that read the
 * business's context (TenantSession, in the layouts of the pages that read
 * the service) add it on top; until then `tenant` is not known.
 */
export function SessionRoot({ children }: { children: ReactNode }) {
  const [ready, setReady] = useState(false);
  const [auth, setAuth] = useState<AuthSession | null>(null);
  const [tenantId, setTenantId] = useState<string | null>(null);
  const [pickedYear, setPickedYear] = useState<string | null>(null);

  // The stored session is read once, after the first (pre-rendered) paint.
  useEffect(() => {
    const stored = authStore.show();
    setAuth(stored.auth);
    setTenantId(stored.tenantId);
    setReady(true);
    return () => authStore.unshow();
  }, []);

  // Another tab logged in as someone else, logged out or picked another business:
  // this tab sends nothing more under the old one (the request layer holds that)
  // and follows, showing nothing of the previous business.
  const shown = useRef({ userId: null as string | null, tenantId: null as string | null });
  shown.current = { userId: auth?.user.id ?? null, tenantId };
  useEffect(() => {
    if (!ready) return;
    const onStorage = (event: StorageEvent) => {
      if (event.key !== null && event.key !== AUTH_KEY && event.key !== TENANT_KEY) return;
      const stored = authStore.show();
      const userId = stored.auth?.user.id ?? null;
      // A token renewed in another tab is the same session: the next request reads it.
      if (userId === shown.current.userId && stored.tenantId === shown.current.tenantId) return;
      clearAppCache();
      setAuth(stored.auth);
      setTenantId(stored.tenantId);
      setPickedYear(null);
    };
    window.addEventListener("storage", onStorage);
    return () => window.removeEventListener("storage", onStorage);
  }, [ready]);

  const login = useCallback((session: AuthSession) => {
    authStore.set(session);
    setAuth(session);
  }, []);

  const selectTenant = useCallback((id: string | null) => {
    authStore.setTenant(id);
    dropKeptContext();
    // Nothing of the previous business may be shown under the new one.
    clearAppCache();
    setTenantId(id);
    setPickedYear(null);
  }, []);

  const logout = useCallback(async () => {
    // The session ends here at once; the service is told after, and whatever
    // it answers (or fails to) changes nothing here.
    const ending = authStore.get();
    void logoutOnService(ending).catch(() => {});
    authStore.set(null);
    authStore.setTenant(null);
    dropKeptContext();
    clearAppCache();
    setAuth(null);
    setTenantId(null);
    setPickedYear(null);
  }, []);

  const setMode = useCallback(async (mode: UserMode) => {
    await setUserMode({ mode });
  }, []);

  const base = useMemo<SessionBase>(
    () => ({ ready, auth, tenantId, pickedYear, setPickedYear, login, logout, selectTenant, setMode }),
    [ready, auth, tenantId, pickedYear, login, logout, selectTenant, setMode],
  );

  const value = useMemo<SessionContext>(
    () => ({
      ready,
      auth,
      tenantId,
      tenant: undefined,
      tenantOffline: false,
      fiscalYearId: fiscalYearInForce(pickedYear, undefined),
      setFiscalYearId: setPickedYear,
      login,
      logout,
      selectTenant,
      setMode,
      can: noPermission,
      mode: "accountant",
      archetypes: NO_ARCHETYPES,
    }),
    [ready, auth, tenantId, pickedYear, login, logout, selectTenant, setMode],
  );

  return (
    <SessionBaseContext.Provider value={base}>
      <Session.Provider value={value}>{children}</Session.Provider>
    </SessionBaseContext.Provider>
  );
}

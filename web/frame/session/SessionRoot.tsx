"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { authStore, type AuthSession } from "@/frame/api";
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
    setAuth(authStore.get());
    setTenantId(authStore.tenant());
    setReady(true);
  }, []);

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

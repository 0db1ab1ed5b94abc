"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, authStore, type AuthSession } from "@/frame/api";
import { fiscalYearInForce, grants } from "./rules";
import type { Permission, SessionContext, TenantContext, UserMode } from "./types";

const Session = createContext<SessionContext | null>(null);

/** Cache key of the selected business's context; "tenant" prefixes every tenant answer. */
export function tenantQueryKey(tenantId: string | null) {
  return ["tenant", tenantId] as const;
}

const TENANT_FRESH_MS = 60_000;
const NO_ARCHETYPES: TenantContext["archetypes"] = [];

export function SessionProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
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

  const { data: tenant } = useQuery({
    queryKey: tenantQueryKey(tenantId),
    queryFn: () => apiRequest<TenantContext>("/tenant"),
    enabled: ready && auth !== null && tenantId !== null,
    staleTime: TENANT_FRESH_MS,
  });

  const login = useCallback((session: AuthSession) => {
    authStore.set(session);
    setAuth(session);
  }, []);

  const selectTenant = useCallback(
    (id: string | null) => {
      authStore.setTenant(id);
      // Nothing of the previous business may be shown under the new one.
      queryClient.clear();
      setTenantId(id);
      setPickedYear(null);
    },
    [queryClient],
  );

  const logout = useCallback(async () => {
    try {
      await apiRequest("/auth/logout", { method: "POST", noTenant: true });
    } catch {
      // The user is logged out locally whatever the service answers.
    }
    authStore.set(null);
    authStore.setTenant(null);
    queryClient.clear();
    setAuth(null);
    setTenantId(null);
    setPickedYear(null);
  }, [queryClient]);

  const setMode = useCallback(
    async (mode: UserMode) => {
      await apiRequest("/tenant/me/mode", { method: "PUT", body: { mode } });
      await queryClient.invalidateQueries({ queryKey: ["tenant"] });
    },
    [queryClient],
  );

  const permissions = tenant?.me.permissions;
  const can = useCallback((permission: Permission) => grants(permissions, permission), [permissions]);

  const value = useMemo<SessionContext>(
    () => ({
      ready,
      auth,
      tenantId,
      tenant,
      fiscalYearId: fiscalYearInForce(pickedYear, tenant?.fiscalYears),
      setFiscalYearId: setPickedYear,
      login,
      logout,
      selectTenant,
      setMode,
      can,
      mode: tenant?.me.mode ?? "accountant",
      archetypes: tenant?.archetypes ?? NO_ARCHETYPES,
    }),
    [ready, auth, tenantId, tenant, pickedYear, login, logout, selectTenant, setMode, can],
  );

  return <Session.Provider value={value}>{children}</Session.Provider>;
}

export function useSession(): SessionContext {
  const value = useContext(Session);
  if (!value) throw new Error("SessionProvider لازم است");
  return value;
}

"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { ApiError, apiRequest, authStore, type AuthSession } from "@/frame/api";
import { tenantContextQuery, tenantKeys } from "./queries";
import { dropKeptContext, keepContext, keptContext } from "./keptContext";
import { fiscalYearInForce, grants } from "./rules";
import type { Permission, SessionContext, TenantContext, UserMode } from "./types";

const Session = createContext<SessionContext | null>(null);

/** Cache key of the selected business's context; "tenant" prefixes every tenant answer. */
export function tenantQueryKey(tenantId: string | null) {
  return tenantKeys.one(tenantId);
}

/** While the frame runs on the kept context, the service is asked again this often. */
const TENANT_OFFLINE_RETRY_MS = 30_000;
const NO_ARCHETYPES: TenantContext["archetypes"] = [];

/** The service could not be reached (as opposed to refusing or failing). */
const unreachable = (error: unknown) => error instanceof ApiError && error.status === 0;
const refused = (error: unknown) => error instanceof ApiError && (error.status === 401 || error.status === 403);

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

  const userId = auth?.user?.id ?? null;
  const context = useQuery({
    ...tenantContextQuery(tenantId, queryClient),
    enabled: ready && auth !== null && tenantId !== null,
    // Running on the kept context: ask again until the service answers.
    refetchInterval: (query) => (unreachable(query.state.error) ? TENANT_OFFLINE_RETRY_MS : false),
  });
  const fetched = context.data;

  // The last context of this user and business, for a start while the service is down.
  useEffect(() => {
    if (fetched && userId !== null && tenantId !== null) keepContext(userId, tenantId, fetched);
  }, [fetched, userId, tenantId]);
  const failure = context.error ?? context.failureReason;
  useEffect(() => {
    if (refused(failure)) dropKeptContext();
  }, [failure]);
  const kept = useMemo(
    () => (ready && userId !== null && tenantId !== null ? keptContext(userId, tenantId) : null),
    [ready, userId, tenantId],
  );
  const tenantOffline = fetched === undefined && kept !== null && unreachable(failure);
  const tenant = fetched ?? (tenantOffline ? (kept ?? undefined) : undefined);

  const login = useCallback((session: AuthSession) => {
    authStore.set(session);
    setAuth(session);
  }, []);

  const selectTenant = useCallback(
    (id: string | null) => {
      authStore.setTenant(id);
      dropKeptContext();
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
    dropKeptContext();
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
      tenantOffline,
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
    [ready, auth, tenantId, tenant, tenantOffline, pickedYear, login, logout, selectTenant, setMode, can],
  );

  return <Session.Provider value={value}>{children}</Session.Provider>;
}

export function useSession(): SessionContext {
  const value = useContext(Session);
  if (!value) throw new Error("SessionProvider لازم است");
  return value;
}

"use client";

import { useCallback, useEffect, useMemo, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { ApiError } from "@/frame/api";
import { appCacheOf, registerAppCache } from "@/frame/api/appCache";
import { Session } from "./context";
import { tenantContextQuery } from "./queries";
import { dropKeptContext, keepContext, keptContext } from "./keptContext";
import { fiscalYearInForce, grants } from "./rules";
import { useSessionBase } from "./SessionRoot";
import type { Permission, SessionContext, TenantContext } from "./types";

/** While the frame runs on the kept context, the service is asked again this often. */
const TENANT_OFFLINE_RETRY_MS = 30_000;
const NO_ARCHETYPES: TenantContext["archetypes"] = [];

/** The service could not be reached (as opposed to refusing or failing). */
const unreachable = (error: unknown) => error instanceof ApiError && error.status === 0;
const refused = (error: unknown) => error instanceof ApiError && (error.status === 401 || error.status === 403);

/**
 * The selected business's context on top of the root session, read through the
 * query cache (the frame shares the cache entry); while the service cannot be
 * reached, the context kept from the last visit stands in.
 */
export function TenantSession({ children }: { children: ReactNode }) {
  const { ready, auth, tenantId, pickedYear, setPickedYear, login, logout, selectTenant, setMode } = useSessionBase();
  const queryClient = useQueryClient();

  // Logging out or switching business clears this cache too.
  useEffect(() => registerAppCache(queryClient, appCacheOf(queryClient)), [queryClient]);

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
    [ready, auth, tenantId, tenant, tenantOffline, pickedYear, setPickedYear, login, logout, selectTenant, setMode, can],
  );

  return <Session.Provider value={value}>{children}</Session.Provider>;
}

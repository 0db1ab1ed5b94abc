import type { ReactElement, ReactNode } from "react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, type RenderOptions } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { authStore, type AuthSession } from "@/frame/api";
import { SessionProvider, tenantQueryKey, type TenantContext } from "@/frame/session";
import { RefusalScope } from "@/frame/ui/refusals";
import { TEST_TENANT_ID, testAuth, testTenantContext } from "./service";

/** A query cache for tests: no retries, nothing refetched behind the test's back. */
export function makeTestQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { retry: false, refetchOnWindowFocus: false },
      mutations: { retry: false },
    },
  });
}

export interface ProvidersOptions {
  /** Stored login session; null for none. Default: `testAuth`. */
  auth?: AuthSession | null;
  /** Stored business id; null for none. Default: `TEST_TENANT_ID`. */
  tenantId?: string | null;
  /**
   * The business context, placed in the cache so pages have it at once (no
   * GET /tenant is sent). null: nothing placed; the test stubs GET /tenant.
   * Default: `testTenantContext()` (every permission granted).
   */
  tenant?: TenantContext | null;
  queryClient?: QueryClient;
  renderOptions?: Omit<RenderOptions, "wrapper">;
}

/** Stores a session and business as the login page would. */
export function seedSession(auth: AuthSession | null = testAuth, tenantId: string | null = TEST_TENANT_ID): void {
  authStore.set(auth);
  authStore.setTenant(tenantId);
}

/**
 * Renders `ui` inside the providers every page has: the query cache, a
 * SessionProvider started from the stored session and business, and the
 * page's refusal scope the frame draws around it.
 */
export function renderWithProviders(ui: ReactElement, options: ProvidersOptions = {}) {
  const auth = options.auth === undefined ? testAuth : options.auth;
  const tenantId = options.tenantId === undefined ? TEST_TENANT_ID : options.tenantId;
  const tenant = options.tenant === undefined ? testTenantContext() : options.tenant;
  const queryClient = options.queryClient ?? makeTestQueryClient();

  seedSession(auth, tenantId);
  if (auth && tenantId && tenant) queryClient.setQueryData(tenantQueryKey(tenantId), tenant);

  const Wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <SessionProvider>
        <RefusalScope page>{children}</RefusalScope>
      </SessionProvider>
    </QueryClientProvider>
  );
  const user = userEvent.setup();
  return { ...render(ui, { wrapper: Wrapper, ...options.renderOptions }), queryClient, user };
}

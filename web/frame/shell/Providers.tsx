"use client";

import { useEffect, type ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { sharedQueryClient } from "@/frame/api/queryClient";
import { SessionRoot } from "@/frame/session/SessionRoot";
import { TenantSession } from "@/frame/session/TenantSession";
import { ToastProvider } from "@/frame/ui/toast";
import { installErrorReporter } from "@/frame/banners/errorReporter";
import { APP_VERSION } from "@/frame/banners/version";

/**
 * What every page relies on: notices, the login session and error reporting.
 * Kept small, since every route loads it first: the query cache and the
 * business context come with DataProviders, in the layouts of the pages that
 * read the service.
 */
export function RootProviders({ productId, children }: { productId: string; children: ReactNode }) {
  useEffect(() => {
    installErrorReporter(productId, APP_VERSION);
  }, [productId]);

  return (
    <ToastProvider>
      <SessionRoot>{children}</SessionRoot>
    </ToastProvider>
  );
}

/** The query cache (one for the whole program) and the selected business's context, for the pages that read the service. */
export function DataProviders({ children }: { children: ReactNode }) {
  return (
    <QueryClientProvider client={sharedQueryClient()}>
      <TenantSession>{children}</TenantSession>
    </QueryClientProvider>
  );
}

/** Both layers at once, as a page under the root and a data layout has them. */
export function Providers({ productId, children }: { productId: string; children: ReactNode }) {
  return (
    <RootProviders productId={productId}>
      <DataProviders>{children}</DataProviders>
    </RootProviders>
  );
}

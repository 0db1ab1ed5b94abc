"use client";

import { useEffect, type ReactNode } from "react";
import { SessionRoot } from "@/frame/session/SessionRoot";
import { ToastProvider } from "@/frame/ui/toast";
import { installErrorReporter } from "@/frame/banners/errorReporter";
import { APP_VERSION } from "@/frame/banners/version";

// A module of its own: the root layout loads every export of the module it names.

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

"use client";

import { useEffect, useState, type ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { makeQueryClient } from "@/frame/api";
import { EDITION } from "@/frame/menu";
import { SessionProvider } from "@/frame/session";
import { ToastProvider } from "@/frame/ui";
import { installErrorReporter } from "@/frame/banners/errorReporter";
import { APP_VERSION } from "@/frame/banners/version";

/** What every page relies on: the query cache, notices, the session and error reporting. */
export function Providers({ children }: { children: ReactNode }) {
  const [queryClient] = useState(makeQueryClient);

  useEffect(() => {
    installErrorReporter(EDITION.id, APP_VERSION);
  }, []);

  return (
    <QueryClientProvider client={queryClient}>
      <ToastProvider>
        <SessionProvider>{children}</SessionProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
}

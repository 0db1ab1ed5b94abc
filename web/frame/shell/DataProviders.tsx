"use client";

import type { ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { sharedQueryClient } from "@/frame/api/queryClient";
import { TenantSession } from "@/frame/session/TenantSession";

/** The query cache (one for the whole program) and the selected business's context, for the pages that read the service. */
export function DataProviders({ children }: { children: ReactNode }) {
  return (
    <QueryClientProvider client={sharedQueryClient()}>
      <TenantSession>{children}</TenantSession>
    </QueryClientProvider>
  );
}

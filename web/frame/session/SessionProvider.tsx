"use client";

import type { ReactNode } from "react";
import { SessionRoot } from "./SessionRoot";
import { TenantSession } from "./TenantSession";
import { tenantKeys } from "./queries";

export { useSession } from "./context";

/** Cache key of the selected business's context; "tenant" prefixes every tenant answer. */
export function tenantQueryKey(tenantId: string | null) {
  return tenantKeys.one(tenantId);
}

/**
 * The whole session in one piece (the root session and the business context on
 * top of it), inside a query cache provider. The program itself splits them:
 * the root layout holds SessionRoot, the layouts of the pages that read the
 * service add TenantSession with the cache.
 */
export function SessionProvider({ children }: { children: ReactNode }) {
  return (
    <SessionRoot>
      <TenantSession>{children}</TenantSession>
    </SessionRoot>
  );
}

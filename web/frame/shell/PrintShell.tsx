"use client";

import type { ReactNode } from "react";
import { useSession } from "@/frame/session";
import { LoadingState } from "@/frame/ui";

/**
 * A page outside the frame, made to be printed: no menu and no header. It
 * uses the stored session and business as they are (it has no login guard of
 * its own: without a login it stays loading) and gives its children the
 * session once the business is loaded. The toolbar is hidden on paper.
 */
export function PrintShell({ toolbar, children }: { toolbar?: ReactNode; children: ReactNode }) {
  const { ready, auth, tenantId, tenant } = useSession();
  // Waiting on the stored session, not on a query of its own.
  if (!ready || !auth || !tenantId || !tenant) return <LoadingState />;
  return (
    <div className="min-h-screen bg-gray-100 print:bg-white dark:bg-gray-950">
      {toolbar && (
        <div className="flex flex-wrap items-center justify-center gap-2 border-b border-gray-200 bg-white p-3 print:hidden dark:border-gray-800 dark:bg-gray-900">
          {toolbar}
        </div>
      )}
      <div className="py-4 print:py-0">{children}</div>
    </div>
  );
}

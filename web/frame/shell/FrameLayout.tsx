"use client";

import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { usePathname, useRouter } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { ApiError } from "@/frame/api";
import { filterMenu } from "@/frame/menu";
import { tenantContextQuery, useSession } from "@/frame/session";
import { ErrorState, LoadingState, RefusalScope, useHotkey } from "@/frame/ui";
import { Banners } from "@/frame/banners/Banners";
import { confirmLeave } from "@/frame/drafts/leaveEvent";
import { HelpLayer, type InvoiceTypeLabels } from "@/frame/search";
import { Sidebar } from "./Sidebar";
import { Header } from "./Header";
import { BottomBar } from "./BottomBar";
import { functionKeyRoutes, isFrameKeySuspended, normalizePath } from "./menu";
import { useFrameOverlays } from "./overlays";
import { LoginAgain } from "./LoginAgain";
import { landOnPage } from "./landing";

export interface FrameLayoutProps {
  children: ReactNode;
  /** Drawn in the header beside the fiscal year (the app puts the offline sync badge here). */
  status?: ReactNode;
  /** How the global search names an invoice type. */
  invoiceTypeLabels?: InvoiceTypeLabels;
}

/**
 * The logged-in frame: keeps out users without a session or business, then
 * draws the sidebar, header, banners, page and bottom bar. What the business
 * rooms show in it comes in as props, so the frame imports none of them.
 */
export function FrameLayout({ children, status, invoiceTypeLabels }: FrameLayoutProps) {
  const { ready, auth, tenantId, tenant, logout } = useSession();
  const router = useRouter();
  const queryClient = useQueryClient();

  useEffect(() => {
    if (!ready) return;
    if (!auth) router.replace("/login");
    else if (!tenantId) router.replace("/businesses");
  }, [ready, auth, tenantId, router]);

  // The same cache entry the session loads; watched here for its failure.
  const context = useQuery({ ...tenantContextQuery(tenantId, queryClient), enabled: ready && auth !== null && tenantId !== null });

  // A 401 here means the session could not be renewed and is gone from storage.
  const expired = context.error instanceof ApiError && context.error.status === 401;
  useEffect(() => {
    if (expired) void logout();
  }, [expired, logout]);

  if (ready && auth && tenantId && tenant) {
    return (
      <HelpLayer invoiceTypeLabels={invoiceTypeLabels}>
        <Frame status={status}>{children}</Frame>
      </HelpLayer>
    );
  }
  // The frame waits on the session, not on this read alone, and an expired session is left, not offered a retry: RecordView does not serve.
  if (ready && auth && tenantId && context.isError && !context.isFetching && !expired) {
    return (
      <main className="mx-auto max-w-xl p-6">
        <ErrorState error={context.error} onRetry={() => void context.refetch()} />
      </main>
    );
  }
  return <LoadingState />;
}

function Frame({ children, status }: { children: ReactNode; status?: ReactNode }) {
  const { mode, archetypes } = useSession();
  const router = useRouter();
  const path = normalizePath(usePathname());
  const { openSearch, openHelp } = useFrameOverlays();
  const [sidebarOpen, setSidebarOpen] = useState(false);
  const mainRef = useRef<HTMLElement>(null);

  // Each page opens with the focus on its own content, not left in the menu.
  useEffect(() => {
    const main = mainRef.current;
    return main ? landOnPage(main) : undefined;
  }, [path]);

  const menu = useMemo(() => filterMenu(mode, archetypes), [mode, archetypes]);
  const fnKeys = useMemo(() => functionKeyRoutes(menu), [menu]);

  useHotkey("Ctrl+K", () => openSearch());
  useHotkey("F1", () => openHelp());

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.ctrlKey || e.altKey || isFrameKeySuspended(e.key)) return;
      const href = fnKeys.get(e.key);
      if (href === undefined) return;
      e.preventDefault();
      if (confirmLeave()) router.push(href);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [fnKeys, router]);

  return (
    <div className="flex min-h-screen">
      {/* The first stop of Tab: past the menu, straight to the page. */}
      <a
        href="#main-content"
        onClick={(e) => {
          e.preventDefault();
          mainRef.current?.focus();
        }}
        className="sr-only rounded-lg bg-white px-4 py-2 font-medium text-[var(--kelvaro-primary-text)] shadow-lg focus:not-sr-only focus:fixed focus:start-2 focus:top-2 focus:z-[60] dark:bg-gray-900"
      >
        رفتن به محتوای اصلی
      </a>
      <Sidebar menu={menu} current={path} open={sidebarOpen} onClose={() => setSidebarOpen(false)} />
      <div className="flex min-w-0 flex-1 flex-col">
        <Header onMenu={() => setSidebarOpen(true)} status={status} />
        <main ref={mainRef} id="main-content" tabIndex={-1} className="flex-1 p-4 pb-24 outline-none md:p-6 md:pb-6 print:p-0">
          <Banners />
          {/* The page's refusal scope: a box in no form or card that refuses what was typed shuts the page's save actions. */}
          <RefusalScope page>{children}</RefusalScope>
        </main>
      </div>
      <BottomBar menu={menu} current={path} onMenu={() => setSidebarOpen(true)} />
      {/* A session that ends under the page is taken up again over it. */}
      <LoginAgain />
    </div>
  );
}

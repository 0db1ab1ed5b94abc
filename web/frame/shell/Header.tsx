"use client";

import type { ReactNode } from "react";
import { CircleHelp, Menu, Search } from "lucide-react";
import { useSession } from "@/frame/session";
import { WidgetBoundary } from "@/frame/banners/WidgetBoundary";
import { formatIsoJalali } from "@/framework/value";
import { useFrameOverlays } from "./overlays";
import { TextSizeButtons, ThemeToggle, iconButton } from "./controls";

/** The sticky bar above every logged-in page. */
export function Header({ onMenu, status }: { onMenu: () => void; status?: ReactNode }) {
  const { tenant } = useSession();
  const { openSearch, openHelp, helpUnseen } = useFrameOverlays();
  // The widgets that read the service's answers fail on their own, not with the window.
  const years = tenant?.fiscalYears;

  return (
    <header className="sticky top-0 z-30 flex h-14 items-center gap-2 border-b border-gray-200 bg-[var(--kelvaro-surface)]/95 px-3 backdrop-blur dark:border-gray-800 print:hidden">
      <button type="button" className={`${iconButton} md:hidden`} aria-label="منو" title="منو" onClick={onMenu}>
        <Menu className="h-5 w-5" aria-hidden />
      </button>

      <WidgetBoundary resetKey={years}>
        <FiscalYearSelect />
      </WidgetBoundary>

      {status !== undefined && <WidgetBoundary>{status}</WidgetBoundary>}

      <div className="flex-1" />

      <button
        type="button"
        data-tour="search"
        onClick={openSearch}
        className="hidden h-9 items-center gap-2 rounded-lg border border-gray-300 px-3 text-sm text-gray-500 hover:bg-gray-50 md:inline-flex dark:border-gray-700 dark:text-gray-400 dark:hover:bg-gray-900"
      >
        <Search className="h-4 w-4" aria-hidden /> جستجو{" "}
        <kbd className="rounded border border-gray-300 px-1 text-[10px] dark:border-gray-600">Ctrl+K</kbd>
      </button>
      <button type="button" className={`${iconButton} md:hidden`} aria-label="جستجو" onClick={openSearch}>
        <Search className="h-5 w-5" aria-hidden />
      </button>

      <button type="button" className={`${iconButton} relative`} aria-label="راهنما (F1)" title="راهنما (F1)" onClick={() => openHelp()}>
        <CircleHelp className="h-5 w-5" aria-hidden />
        {helpUnseen && (
          <span data-testid="help-dot" className="absolute left-1.5 top-1.5 h-2 w-2 rounded-full bg-[var(--kelvaro-primary)]" />
        )}
      </button>

      <WidgetBoundary resetKey={years}>
        <LockedUntil />
      </WidgetBoundary>

      <TextSizeButtons className="hidden md:flex" />
      <ThemeToggle />
    </header>
  );
}

/** The fiscal-year select, when the business has fiscal years. */
function FiscalYearSelect() {
  const { tenant, fiscalYearId, setFiscalYearId } = useSession();
  const years = tenant?.fiscalYears ?? [];
  if (years.length === 0) return null;
  return (
    <label className="flex items-center gap-2 text-sm">
      <span className="hidden text-gray-500 md:inline dark:text-gray-400">سال مالی</span>
      <select
        aria-label="سال مالی"
        value={fiscalYearId ?? ""}
        onChange={(e) => setFiscalYearId(e.target.value)}
        className="h-9 rounded-lg border border-gray-300 bg-white px-2 text-sm dark:border-gray-600 dark:bg-gray-900"
      >
        {years.map((y) => (
          <option key={y.id} value={y.id}>
            {y.title + (y.status === "closed" ? " (بسته)" : "")}
          </option>
        ))}
      </select>
    </label>
  );
}

/** The lock date of the selected fiscal year, when it has one. */
function LockedUntil() {
  const { tenant, fiscalYearId } = useSession();
  // A list of another shape is the select's failure, reported there.
  const years = Array.isArray(tenant?.fiscalYears) ? tenant.fiscalYears : [];
  const lockedUntil = years.find((y) => y?.id === fiscalYearId)?.lockedUntil;
  if (!lockedUntil) return null;
  return <span className="hidden text-xs text-gray-500 lg:inline dark:text-gray-400">{"قفل تا " + formatIsoJalali(lockedUntil)}</span>;
}

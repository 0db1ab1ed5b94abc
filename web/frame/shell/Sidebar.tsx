"use client";

import Link from "next/link";
import { useRouter } from "next/navigation";
import { ArrowLeftRight, LogOut } from "lucide-react";
import type { MenuNode } from "@/framework/edition";
import { joinParts } from "@/framework/value";
import { EDITION } from "@/frame/menu";
import { errorText } from "@/frame/api";
import { useSession, type UserMode } from "@/frame/session";
import { cn, useToast } from "@/frame/ui";
import { useMenuIcons } from "./menuIcons";
import { TextSizeButtons } from "./controls";

const BRAND_WORD = "کلوارو";

/** The letter of the brand square: the edition's name without the leading brand word. */
export function brandLetter(name: string = EDITION.name.fa): string {
  const rest = name.startsWith(BRAND_WORD + " ") ? name.slice(BRAND_WORD.length + 1) : name;
  return Array.from(rest)[0] ?? "";
}

function MenuLink({ node, href, active, onNavigate }: { node: MenuNode; href: string; active: boolean; onNavigate: () => void }) {
  const iconOf = useMenuIcons();
  const Icon = node.icon && iconOf ? iconOf(node.icon) : null;
  return (
    <Link
      href={href}
      // Fetched when chosen, not ahead: a page is not held up loading every page its menu shows.
      prefetch={false}
      onClick={onNavigate}
      aria-current={active ? "page" : undefined}
      className={cn(
        "relative flex items-center gap-2.5 rounded-lg px-3 py-2 text-sm text-gray-700 hover:bg-gray-100 dark:text-gray-200 dark:hover:bg-gray-800",
        active &&
          "bg-[var(--kelvaro-primary)]/10 font-bold text-[var(--kelvaro-primary-text)] before:absolute before:inset-y-1 before:right-0 before:w-1 before:rounded-full before:bg-[var(--kelvaro-primary)] dark:text-gray-50",
      )}
    >
      {Icon ? (
        <Icon className="h-4 w-4 shrink-0" aria-hidden />
      ) : node.icon ? (
        <span className="h-4 w-4 shrink-0" aria-hidden />
      ) : (
        <span className="mx-1.5 h-1.5 w-1.5 shrink-0 rounded-full bg-current opacity-60" aria-hidden />
      )}
      <span className="truncate" title={node.label}>
        {node.label}
      </span>
    </Link>
  );
}

export interface SidebarProps {
  menu: MenuNode[];
  /** The address of the page shown, whose entry is marked current. */
  current: string;
  open: boolean;
  onClose: () => void;
}

/** The right-hand column: brand, the filtered menu, the user and the session actions. */
export function Sidebar({ menu, current, open, onClose }: SidebarProps) {
  const session = useSession();
  const router = useRouter();
  const toast = useToast();
  const businessName = session.tenant?.tenant.name ?? "";

  const changeMode = async (mode: UserMode) => {
    if (mode === session.mode) return;
    try {
      await session.setMode(mode);
    } catch (error) {
      toast(errorText(error), "error");
    }
  };

  return (
    <>
      {open && <div className="fixed inset-0 z-40 bg-black/40 md:hidden print:hidden" onClick={onClose} aria-hidden />}
      <aside
        className={cn(
          "fixed inset-y-0 right-0 z-50 flex w-64 shrink-0 flex-col border-l border-gray-200 bg-white transition-transform dark:border-gray-800 dark:bg-gray-950",
          "md:sticky md:top-0 md:h-screen md:translate-x-0 print:hidden",
          open ? "translate-x-0" : "translate-x-full",
        )}
      >
        <div className="flex items-center gap-3 border-b border-gray-200 px-4 py-3 dark:border-gray-800">
          <div
            className="flex h-10 w-10 shrink-0 items-center justify-center rounded-lg bg-[var(--kelvaro-primary)] text-lg font-bold text-[var(--kelvaro-primary-fg)]"
            aria-hidden
          >
            {brandLetter()}
          </div>
          <div className="min-w-0">
            <div className="truncate font-bold" title={businessName}>
              {businessName}
            </div>
            <div className="truncate text-xs text-gray-500 dark:text-gray-400">{EDITION.name.fa}</div>
          </div>
        </div>

        <nav data-tour="nav" className="flex-1 space-y-0.5 overflow-y-auto p-2">
          {menu.map((node) => (
            <div key={node.id} className="space-y-0.5">
              {node.href !== undefined ? (
                <MenuLink node={node} href={node.href} active={node.href === current} onNavigate={onClose} />
              ) : (
                <div className="px-3 pb-1 pt-3 text-xs font-medium text-gray-600 dark:text-gray-400">{node.label}</div>
              )}
              {(node.children ?? []).map((child) => {
                const href = child.href ?? "/";
                return <MenuLink key={child.id} node={child} href={href} active={href === current} onNavigate={onClose} />;
              })}
            </div>
          ))}
        </nav>

        <div className="space-y-3 border-t border-gray-200 p-3 text-sm dark:border-gray-800">
          <div className="truncate text-gray-600 dark:text-gray-300">
            {joinParts([session.auth?.user.fullName, session.tenant?.me.role])}
          </div>
          <div className="flex items-center justify-between md:hidden">
            <span className="text-gray-500 dark:text-gray-400">اندازه متن</span>
            <TextSizeButtons />
          </div>
          <div role="radiogroup" aria-label="نمای کاربری" className="space-y-1">
            <div className="text-xs text-gray-500 dark:text-gray-400">نمای کاربری</div>
            <div className="grid grid-cols-2 gap-1 rounded-lg bg-gray-100 p-1 dark:bg-gray-900">
              {(
                [
                  ["simple", "حالت ساده"],
                  ["accountant", "حالت حسابدار"],
                ] as const
              ).map(([mode, label]) => (
                <button
                  key={mode}
                  type="button"
                  role="radio"
                  aria-checked={session.mode === mode}
                  onClick={() => void changeMode(mode)}
                  className={cn(
                    "rounded-md px-2 py-1 text-xs",
                    session.mode === mode ? "bg-white font-bold shadow-sm dark:bg-gray-800" : "text-gray-600 dark:text-gray-400",
                  )}
                >
                  {label}
                </button>
              ))}
            </div>
          </div>
          <div className="flex flex-col gap-1">
            <button
              type="button"
              className="flex items-center gap-2 rounded-lg px-2 py-1.5 text-gray-700 hover:bg-gray-100 dark:text-gray-200 dark:hover:bg-gray-800"
              onClick={() => {
                session.selectTenant(null);
                router.replace("/businesses");
              }}
            >
              <ArrowLeftRight className="h-4 w-4" aria-hidden />
              تغییر کسب‌وکار
            </button>
            <button
              type="button"
              className="flex items-center gap-2 rounded-lg px-2 py-1.5 text-red-600 hover:bg-red-50 dark:text-red-400 dark:hover:bg-red-950"
              onClick={async () => {
                await session.logout();
                router.replace("/login");
              }}
            >
              <LogOut className="h-4 w-4" aria-hidden />
              خروج
            </button>
          </div>
        </div>
      </aside>
    </>
  );
}

"use client";

import Link from "next/link";
import { ChartColumn, House, Menu, ShoppingCart, Sparkles } from "lucide-react";
import type { MenuNode } from "@/framework/edition";
import { EDITION } from "@/frame/menu";
import { cn } from "@/frame/ui";
import { bottomBarLinks, type BottomLinkKind } from "./menu";

const ICONS: Record<BottomLinkKind, typeof House> = {
  home: House,
  pos: ShoppingCart,
  vertical: Sparkles,
  reports: ChartColumn,
};

/** The navigation bar of small screens: up to four menu pages and the menu button. */
export function BottomBar({ menu, current, onMenu }: { menu: MenuNode[]; current: string; onMenu: () => void }) {
  const links = bottomBarLinks(menu, EDITION.verticalModules);
  return (
    <nav
      aria-label="ناوبری پایین"
      className="fixed inset-x-0 bottom-0 z-30 grid h-16 border-t border-gray-200 bg-white md:hidden print:hidden dark:border-gray-800 dark:bg-gray-950"
      style={{ gridTemplateColumns: `repeat(${links.length + 1}, minmax(0, 1fr))` }}
    >
      {links.map((link) => {
        const Icon = ICONS[link.kind];
        const here = link.href === current;
        return (
          <Link
            key={link.kind}
            href={link.href}
            prefetch={false}
            aria-current={here ? "page" : undefined}
            className={cn(
              "flex min-w-0 flex-col items-center justify-center gap-0.5 px-1 text-[11px] text-gray-500 dark:text-gray-400",
              here && "text-[var(--kelvaro-primary-text)] dark:text-[var(--kelvaro-primary-text)]",
            )}
          >
            <Icon className="h-5 w-5" aria-hidden />
            <span className="w-full truncate text-center">{link.label}</span>
          </Link>
        );
      })}
      <button
        type="button"
        onClick={onMenu}
        className="flex flex-col items-center justify-center gap-0.5 text-[11px] text-gray-500 dark:text-gray-400"
      >
        <Menu className="h-5 w-5" aria-hidden />
        <span>منو</span>
      </button>
    </nav>
  );
}

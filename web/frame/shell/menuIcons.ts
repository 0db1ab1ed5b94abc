"use client";

import { useEffect, useState } from "react";
import type { menuIcon } from "./icons";

type MenuIconOf = typeof menuIcon;

let loaded: MenuIconOf | null = null;
let loading: Promise<MenuIconOf> | null = null;

function loadMenuIcons(): Promise<MenuIconOf> {
  if (!loading) {
    loading = import("./icons").then((m) => (loaded = m.menuIcon));
    // A failed load is tried again by the next menu drawn.
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}

/**
 * The menu's icon lookup (menuIcon), or null until the icon table has loaded:
 * the table holds every edition's icons, so it stays out of the pages' first
 * load and the menu draws an icon-sized space meanwhile.
 */
export function useMenuIcons(): MenuIconOf | null {
  const [iconOf, setIconOf] = useState<MenuIconOf | null>(() => loaded);
  useEffect(() => {
    if (!iconOf) void loadMenuIcons().then((fn) => setIconOf(() => fn), () => undefined);
  }, [iconOf]);
  return iconOf;
}

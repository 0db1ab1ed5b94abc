import type { MenuNode } from "@/framework/edition";

/** Top-level nodes and their children, in menu order. */
export function flattenMenu(menu: readonly MenuNode[]): MenuNode[] {
  return menu.flatMap((node) => [node, ...(node.children ?? [])]);
}

/** The menu's function-key shortcuts ("F2" → "/pos"); other shortcut texts are not keys here. */
export function functionKeyRoutes(menu: readonly MenuNode[]): Map<string, string> {
  const keys = new Map<string, string>();
  for (const node of flattenMenu(menu)) {
    if (node.shortcut && node.href !== undefined && /^F\d+$/.test(node.shortcut) && !keys.has(node.shortcut)) {
      keys.set(node.shortcut, node.href);
    }
  }
  return keys;
}

export type BottomLinkKind = "home" | "pos" | "vertical" | "reports";

export interface BottomLink {
  kind: BottomLinkKind;
  href: string;
  label: string;
}

/**
 * The bottom bar's links, each only when the menu has it: home ("/", labelled
 * "خانه"), the point of sale, the edition's first own page, the reports.
 */
export function bottomBarLinks(menu: readonly MenuNode[], verticalModules: readonly string[]): BottomLink[] {
  const nodes = flattenMenu(menu).filter((n) => n.href !== undefined);
  const picks: [BottomLinkKind, MenuNode | undefined][] = [
    ["home", nodes.find((n) => n.href === "/")],
    ["pos", nodes.find((n) => n.id === "pos")],
    ["vertical", nodes.find((n) => n.module !== undefined && verticalModules.includes(n.module))],
    ["reports", nodes.find((n) => n.href === "/reports")],
  ];
  return picks.flatMap(([kind, node]) =>
    node ? [{ kind, href: node.href as string, label: kind === "home" ? "خانه" : node.label }] : [],
  );
}

/** The path as the menu writes it: no trailing "/" except for the root. */
export function normalizePath(path: string | null): string {
  if (!path) return "/";
  return path.length > 1 ? path.replace(/\/+$/, "") || "/" : path;
}

/** How many holders keep each function key from the frame's menu navigation. */
const suspendedKeys = new Map<string, number>();

/**
 * Keeps the frame's menu shortcut of a function key ("F4") from navigating,
 * so that a page can give the key its own meaning while it is shown. Returns
 * the release; the key acts again once every suspension of it is released.
 *
 *   useEffect(() => suspendFrameKey("F4"), []);
 */
export function suspendFrameKey(key: string): () => void {
  suspendedKeys.set(key, (suspendedKeys.get(key) ?? 0) + 1);
  let released = false;
  return () => {
    if (released) return;
    released = true;
    const left = (suspendedKeys.get(key) ?? 1) - 1;
    if (left > 0) suspendedKeys.set(key, left);
    else suspendedKeys.delete(key);
  };
}

/** Whether a page holds the key from the frame's menu navigation. */
export function isFrameKeySuspended(key: string): boolean {
  return suspendedKeys.has(key);
}

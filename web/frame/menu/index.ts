import { EDITION, term as editionTerm, type ArchetypeCode, type MenuNode, type TermKey } from "@/framework/edition";
import { MENU_ROUTES_PRESENT } from "./routes.generated";

export { EDITION };

/** The menu routes this build carries a page for; a menu leaf outside it is not shown. */
export const ROUTE_WHITELIST: ReadonlySet<string> = new Set(MENU_ROUTES_PRESENT);

/**
 * The menu cut down to what the user mode and the business's archetypes allow
 * and to the pages this build carries. A dropped node takes its subtree along;
 * a group left without children stays only as a link to a page of its own.
 */
export function filterMenu(
  mode: string = "accountant",
  archetypes: readonly ArchetypeCode[] = EDITION.archetypes,
  nodes: readonly MenuNode[] = EDITION.menu,
): MenuNode[] {
  const kept: MenuNode[] = [];
  for (const node of nodes) {
    if (node.advanced && mode === "simple") continue;
    if (node.simpleOnly && mode !== "simple") continue;
    if (node.archetype && !archetypes.includes(node.archetype)) continue;
    const children = filterMenu(mode, archetypes, node.children ?? []);
    const { children: _dropped, ...own } = node;
    if (children.length > 0) kept.push({ ...own, children });
    else if (node.href !== undefined && ROUTE_WHITELIST.has(node.href)) kept.push(own);
  }
  return kept;
}

/** The edition's word for a key noun ("item" is "خدمت" here), else the default, else the key. */
export function term(key: TermKey): string {
  return editionTerm(EDITION, key);
}

/** Whether the edition includes the vertical module (e.g. "travel"). */
export function isVerticalModuleEnabled(moduleId: string): boolean {
  return EDITION.verticalModules.includes(moduleId);
}

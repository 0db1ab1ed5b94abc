// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { MenuNode } from "@/framework/edition";
import { bottomBarLinks, functionKeyRoutes, isFrameKeySuspended, suspendFrameKey } from "./menu";

const menu: MenuNode[] = [
  { id: "dashboard", label: "داشبورد", href: "/", shortcut: "Alt+H" },
  { id: "pos", label: "صفحه فروش", href: "/pos", shortcut: "F2" },
  { id: "stock", label: "انبار", children: [{ id: "items", label: "خدمات", href: "/inventory/items", shortcut: "F3" }] },
  { id: "group-key", label: "گروه", shortcut: "F5", children: [{ id: "x", label: "x", href: "/x" }] },
  { id: "tickets", label: "صدور بلیت", href: "/safar/tickets", module: "travel" },
  { id: "tours", label: "تورها", href: "/safar/tours", module: "travel" },
];

describe("function keys of the menu", () => {
  it("maps function-key shortcuts of nodes with a page, at any level", () => {
    expect(Object.fromEntries(functionKeyRoutes(menu))).toEqual({ F2: "/pos", F3: "/inventory/items" });
  });
});

describe("suspended function keys", () => {
  it("stay suspended until every holder released them; a second release of one holder counts once", () => {
    const first = suspendFrameKey("F4");
    const second = suspendFrameKey("F4");
    expect([isFrameKeySuspended("F4"), isFrameKeySuspended("F2")]).toEqual([true, false]);
    first();
    first();
    expect(isFrameKeySuspended("F4")).toBe(true);
    second();
    expect(isFrameKeySuspended("F4")).toBe(false);
  });
});

describe("bottom bar links", () => {
  it("takes home, the point of sale and the first page of a vertical module, in that order", () => {
    expect(bottomBarLinks(menu, ["travel"])).toEqual([
      { kind: "home", href: "/", label: "خانه" },
      { kind: "pos", href: "/pos", label: "صفحه فروش" },
      { kind: "vertical", href: "/safar/tickets", label: "صدور بلیت" },
    ]);
  });

  it("leaves out what the menu does not have", () => {
    expect(bottomBarLinks(menu.slice(2), []).map((l) => l.kind)).toEqual([]);
    expect(bottomBarLinks([...menu, { id: "reports", label: "گزارش‌ها", href: "/reports" }], []).map((l) => l.kind)).toEqual([
      "home",
      "pos",
      "reports",
    ]);
  });
});

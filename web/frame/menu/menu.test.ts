// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import type { MenuNode } from "@/framework/edition";

// The menu pages this test pretends the build carries.
vi.mock("./routes.generated", () => ({
  MENU_ROUTES_PRESENT: ["/", "/inventory/items", "/pos", "/accounting/vouchers", "/accounting/ledger", "/reports", "/x/brokerage", "/x/contracts", "/safar/tickets", "/simple", "/groups"],
}));

const { EDITION, ROUTE_WHITELIST, filterMenu, isVerticalModuleEnabled, term } = await import("./index");

/** The tree as nested ids, easy to compare. */
const ids = (nodes: MenuNode[]): unknown[] => nodes.map((n) => (n.children ? { [n.id]: ids(n.children) } : n.id));

const MENU: MenuNode[] = [
  { id: "home", label: "خانه", href: "/" },
  { id: "simple-home", label: "خانه ساده", href: "/simple", simpleOnly: true },
  {
    id: "accounting",
    label: "حسابداری",
    advanced: true,
    children: [
      { id: "vouchers", label: "اسناد", href: "/accounting/vouchers" },
      { id: "ledger-simple", label: "دفتر", href: "/accounting/ledger", simpleOnly: true },
    ],
  },
  {
    id: "tools",
    label: "ابزارها",
    children: [
      { id: "brokerage", label: "معاملات", href: "/x/brokerage", archetype: "N" },
      { id: "projects", label: "پروژه‌ها", href: "/x/contracts", archetype: "K" },
      { id: "missing", label: "صفحه ساختهنشده", href: "/not/built" },
    ],
  },
  { id: "group-with-page", label: "گروه", href: "/groups", children: [{ id: "k", label: "ک", href: "/x/contracts", archetype: "K" }] },
  { id: "empty-group", label: "گروه خالی", children: [{ id: "nohref", label: "بی‌پیوند" }] },
  { id: "reports", label: "گزارش‌ها", href: "/reports" },
];

describe("filterMenu", () => {
  it.each([
    {
      name: "accountant with the archetypes A and B",
      mode: "accountant",
      archetypes: ["A", "B"] as const,
      expected: ["home", { accounting: ["vouchers"] }, "group-with-page", "reports"],
    },
    {
      name: "simple mode drops an advanced group even with simple-only children",
      mode: "simple",
      archetypes: ["N"] as const,
      expected: ["home", "simple-home", { tools: ["brokerage"] }, "group-with-page", "reports"],
    },
    {
      name: "a mode text other than simple hides simple-only nodes",
      mode: "owner",
      archetypes: ["N", "K"] as const,
      expected: ["home", { accounting: ["vouchers"] }, { tools: ["brokerage", "projects"] }, { "group-with-page": ["k"] }, "reports"],
    },
  ])("$name", ({ mode, archetypes, expected }) => {
    expect(ids(filterMenu(mode, [...archetypes], MENU))).toEqual(expected);
  });

  it("keeps a group whose children were all dropped as a leaf when it links to a carried page", () => {
    const [group] = filterMenu("accountant", ["A"], MENU.filter((n) => n.id === "group-with-page"));
    expect(group).toEqual({ id: "group-with-page", label: "گروه", href: "/groups" });
    expect(group).not.toHaveProperty("children");
  });

  it("returns new nodes and leaves the given tree alone", () => {
    const before = structuredClone(MENU);
    const out = filterMenu("simple", ["N"], MENU);
    expect(MENU).toEqual(before);
    expect(out[0]).not.toBe(MENU[0]);
  });

  it("defaults to the accountant view of the edition's menu and archetypes", () => {
    const labels = (nodes: MenuNode[]): string[] => nodes.flatMap((n) => [n.label, ...labels(n.children ?? [])]);
    const all = labels(filterMenu());
    expect(filterMenu()).toEqual(filterMenu("accountant", EDITION.archetypes, EDITION.menu));
    // The edition's one archetype tool shows when brokerage is enabled, and only then.
    expect(all).toContain("معاملات و امانی");
    expect(labels(filterMenu("accountant", []))).not.toContain("معاملات و امانی");
    expect(all).toContain("صدور بلیت");
    expect(all).not.toContain("تورها"); // its page is not carried here
    for (const href of filterMenu().flatMap((n) => [n, ...(n.children ?? [])]).map((n) => n.href)) {
      if (href !== undefined) expect(ROUTE_WHITELIST.has(href)).toBe(true);
    }
  });
});

describe("terms and vertical modules", () => {
  it.each([
    ["item", "خدمت"],
    ["items", "خدمات و تورها"],
    ["customers", "مسافران و مشتریان"],
    ["warehouse", "انبار"],
    ["gadget", "gadget"],
  ])("term(%s) is %s", (key, expected) => {
    expect(term(key)).toBe(expected);
  });

  it("knows the edition's vertical module", () => {
    expect(isVerticalModuleEnabled("travel")).toBe(true);
    expect(isVerticalModuleEnabled("repair-secrets")).toBe(false);
  });
});

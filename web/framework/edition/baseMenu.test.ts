// @vitest-environment node
import { ARCHETYPE_CODES, ARCHETYPE_INFO, ARCHETYPE_KINDS } from "./archetypes";
import { ARCHETYPE_MENU, baseMenu } from "./baseMenu";
import { BASE_MODULES, MODULE_IDS } from "./modules";
import type { MenuNode } from "./schema";

const flat = (nodes: MenuNode[]): MenuNode[] => nodes.flatMap((n) => [n, ...flat(n.children ?? [])]);
const find = (nodes: MenuNode[], id: string) => flat(nodes).find((n) => n.id === id);

describe("vocabularies", () => {
  it("has 34 modules, 30 of them in every edition", () => {
    expect(new Set(MODULE_IDS).size).toBe(34);
    expect(new Set(BASE_MODULES).size).toBe(30);
    expect(MODULE_IDS.filter((m) => !BASE_MODULES.includes(m))).toEqual([
      "migration",
      "manager-app",
      "customer-portal",
      "supplier-portal",
    ]);
  });

  it("has eighteen archetypes, each with a kind, a label and a description", () => {
    expect(ARCHETYPE_CODES).toHaveLength(18);
    expect(ARCHETYPE_CODES[0]).toBe("A");
    expect(ARCHETYPE_CODES[17]).toBe("R");
    expect(Object.keys(ARCHETYPE_KINDS)).toEqual([...ARCHETYPE_CODES]);
    expect(Object.keys(ARCHETYPE_INFO)).toEqual([...ARCHETYPE_CODES]);
    expect(ARCHETYPE_KINDS.N).toBe("brokerage");
    expect(ARCHETYPE_INFO.N.label).toBe("کمیسیون/واسطه‌گری");
  });
});

describe("baseMenu", () => {
  it("labels the point of sale and the items entries as asked", () => {
    const plain = baseMenu();
    expect(find(plain, "pos")?.label).toBe("صفحه فروش");
    expect(find(plain, "items")?.label).toBe("کالاها");
    const renamed = baseMenu({ item: "خدمات و تورها" });
    expect(find(renamed, "items")).toEqual({ id: "items", label: "خدمات و تورها", href: "/inventory/items", shortcut: "F3" });
    expect(find(renamed, "pos")?.label).toBe("صفحه فروش");
    expect(find(baseMenu({ sale: "صندوق" }), "pos")?.label).toBe("صندوق");
  });

  it("gives a fresh copy on every call", () => {
    const first = baseMenu();
    find(first, "x-brokerage")!.label = "changed";
    first[0].label = "changed";
    expect(find(baseMenu(), "x-brokerage")?.label).toBe("معاملات و امانی");
    expect(baseMenu()[0].label).toBe("داشبورد");
    expect(ARCHETYPE_MENU.find((e) => e.id === "x-brokerage")?.label).toBe("معاملات و امانی");
  });

  it("has the common groups in order with unique ids", () => {
    const menu = baseMenu();
    expect(menu.map((n) => n.id)).toEqual([
      "dashboard", "manager", "simple", "pos", "sales", "purchase", "inventory", "persons", "crm", "treasury",
      "accounting", "payroll", "online", "reports", "ai", "moadian", "archetypes", "tools",
    ]);
    const all = flat(menu);
    expect(new Set(all.map((n) => n.id)).size).toBe(all.length);
    expect(find(menu, "accounting")).toMatchObject({ advanced: true, module: "accounting", icon: "book" });
    expect(find(menu, "simple")).toMatchObject({ simpleOnly: true, href: "/simple" });
    expect(all.filter((n) => n.shortcut).map((n) => [n.id, n.shortcut])).toEqual([
      ["dashboard", "Alt+H"],
      ["pos", "F2"],
      ["items", "F3"],
      ["persons", "F4"],
    ]);
  });

  it("lists the 21 archetype tools under their group, each tied to its archetype", () => {
    const tools = find(baseMenu(), "archetypes")!.children!;
    expect(tools).toHaveLength(21);
    expect(tools).toEqual(ARCHETYPE_MENU);
    for (const tool of tools) expect(tool.href).toBe(`/x/${tool.id.slice(2)}`);
    expect(new Set(tools.map((t) => t.archetype))).toEqual(new Set(ARCHETYPE_CODES.filter((c) => c !== "A")));
  });
});

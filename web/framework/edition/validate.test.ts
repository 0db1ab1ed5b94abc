// @vitest-environment node
import { ZodError } from "zod";
import { term, validateDemoSeed, validateProductConfig } from "./validate";
import type { DemoSeedInput, MenuNodeInput, ProductConfigInput } from "./schema";

function config(overrides: Partial<ProductConfigInput> = {}): ProductConfigInput {
  return {
    id: "demo",
    name: { fa: "کلوارو دمو", en: "Demo" },
    tagline: "t",
    category: "c",
    androidId: "ir.kelvaro.demo_1",
    palette: { primary: "#112233", accent: "#445566" },
    archetypes: ["A"],
    modules: ["sales"],
    posLayout: "list",
    menu: [{ id: "pos", label: "صفحه فروش", href: "/pos", module: "sales" }],
    ...overrides,
  };
}

const HEADING = (id: string) => `پیکربندی محصول «${id}» نامعتبر است:`;
const COLOUR = "رنگ باید به‌صورت #RRGGBB باشد";

function errorOf(fn: () => unknown): string {
  try {
    fn();
  } catch (e) {
    return (e as Error).message;
  }
  throw new Error("no error thrown");
}

describe("validateProductConfig", () => {
  it("fills every default and drops unknown members", () => {
    const input = { ...config({ dashboard: [{ widget: "cash-balance" }] }), extra: 1 };
    const out = validateProductConfig(input);
    expect(out).not.toHaveProperty("extra");
    expect(out.logo).toBe("/brand/kelvaro.svg");
    expect(out.palette).toEqual({
      primary: "#112233",
      primaryForeground: "#ffffff",
      accent: "#445566",
      surface: "#ffffff",
      surfaceDark: "#0f1115",
    });
    expect(out.dashboard).toEqual([{ widget: "cash-balance", size: "md" }]);
    expect(out.printTemplates).toEqual(["invoice-a4", "receipt-80"]);
    expect(out.integrations).toEqual({ attributes: [], filters: [], widgets: ["products"] });
    expect(out).toMatchObject({
      archetypeChoice: false,
      verticalModules: [],
      terminology: {},
      customFields: [],
      settings: {},
      onboarding: [],
      help: [],
    });
  });

  it("accepts six hexadecimal digits in mixed case", () => {
    expect(validateProductConfig(config({ palette: { primary: "#aBcDeF", accent: "#A0b1C2" } })).palette.primary).toBe(
      "#aBcDeF",
    );
  });

  const deepMenu: MenuNodeInput[] = [
    { id: "a", label: "a", href: "/a" },
    { id: "b", label: "b", href: "/b" },
    { id: "c", label: "c", href: "/c" },
    { id: "d", label: "d", children: [{ id: "d0", label: "", href: "/d0" }] },
  ];

  it.each<[string, unknown, string[]]>([
    ["a three-digit colour", config({ palette: { primary: "#fff", accent: "#445566" } }), [`palette.primary: ${COLOUR}`]],
    ["a colour without #", config({ palette: { primary: "#112233", accent: "445566" } }), [`palette.accent: ${COLOUR}`]],
    [
      "two failing rules, in schema order",
      config({ palette: { primary: "#112233", accent: "#445566", surface: "white", surfaceDark: "#12345" } }),
      [`palette.surface: ${COLOUR}`, `palette.surfaceDark: ${COLOUR}`],
    ],
  ])("reports %s", (_, input, lines) => {
    expect(errorOf(() => validateProductConfig(input))).toBe([HEADING("demo"), ...lines].join("\n"));
  });

  it.each<[string, unknown, string, string]>([
    ["a nested menu label", config({ menu: deepMenu }), "demo", "menu.3.children.0.label: "],
    ["an empty archetype list", config({ archetypes: [] }), "demo", "archetypes: "],
    ["an unknown module id", config({ modules: ["travel" as never] }), "demo", "modules.0: "],
    ["a bad id", config({ id: "Demo" }), "Demo", "id: "],
    ["a missing id", { ...config(), id: undefined }, "undefined", "id: "],
    ["a bad Android id", config({ androidId: "com.other.demo" }), "demo", "androidId: "],
    ["an unknown public widget", config({ integrations: { widgets: ["shop" as never] } }), "demo", "integrations.widgets.0: "],
  ])("reports %s under its path", (_, input, id, prefix) => {
    const [heading, ...lines] = errorOf(() => validateProductConfig(input)).split("\n");
    expect(heading).toBe(HEADING(id));
    expect(lines).toHaveLength(1);
    expect(lines[0].startsWith(prefix)).toBe(true);
  });

  it("names the input's id in the heading even when the input is not an object", () => {
    expect(errorOf(() => validateProductConfig(null)).split("\n")[0]).toBe(HEADING("undefined"));
  });

  const nested = (leaf: MenuNodeInput): MenuNodeInput[] => [
    { id: "g1", label: "g1", children: [{ id: "g2", label: "g2", children: [{ id: "g3", label: "g3", children: [leaf] }] }] },
  ];

  it.each<[string, Partial<ProductConfigInput>, string]>([
    [
      "a module that is switched off, three levels deep",
      { menu: nested({ id: "f", label: "f", module: "fleet" }) },
      "منوی «demo» به ماژول غیرفعال «fleet» اشاره می‌کند",
    ],
    [
      "a vertical module the edition does not have",
      { menu: [{ id: "t", label: "t", module: "travel" }] },
      "منوی «demo» به ماژول غیرفعال «travel» اشاره می‌کند",
    ],
    [
      "the first bad module depth first, the parent before its children",
      { menu: [{ id: "p", label: "p", module: "crm", children: [{ id: "c", label: "c", module: "fleet" }] }] },
      "منوی «demo» به ماژول غیرفعال «crm» اشاره می‌کند",
    ],
    [
      "an unknown archetype letter",
      { menu: nested({ id: "z", label: "z", archetype: "Z" }) },
      "منوی «demo» به الگوی ناشناخته «Z» اشاره می‌کند",
    ],
    [
      "a bad module before a bad archetype that comes first",
      { menu: [{ id: "z", label: "z", archetype: "Z" }, { id: "f", label: "f", module: "fleet" }] },
      "منوی «demo» به ماژول غیرفعال «fleet» اشاره می‌کند",
    ],
  ])("refuses %s", (_, overrides, message) => {
    expect(errorOf(() => validateProductConfig(config(overrides)))).toBe(message);
  });

  it.each<[string, Partial<ProductConfigInput>]>([
    ["in modules", { modules: ["sales", "crm"] }],
    ["in vertical modules", { verticalModules: ["travel"] }],
  ])("accepts a menu module %s", (_, overrides) => {
    const menu = [{ id: "x", label: "x", module: overrides.verticalModules ? "travel" : "crm", archetype: "R" }];
    expect(validateProductConfig(config({ ...overrides, menu })).menu[0].archetype).toBe("R");
  });
});

describe("term", () => {
  const cfg = validateProductConfig(config({ terminology: { warehouse: "انبارک" } }));
  it.each([
    ["warehouse", "انبارک"],
    ["item", "کالا"],
    ["customers", "customers"],
    ["constructor", "constructor"],
  ])("%s gives %s", (key, word) => {
    expect(term(cfg, key)).toBe(word);
  });
});

describe("validateDemoSeed", () => {
  const seed = (overrides: Partial<DemoSeedInput> = {}): DemoSeedInput => ({
    categories: [{ key: "c", name: "c" }],
    items: [{ key: "a", name: "a", category: "c", salePrice: "100" }],
    persons: [{ key: "p", firstName: "p" }],
    ...overrides,
  });

  it("fills defaults and lets absent optional references pass", () => {
    const out = validateDemoSeed(seed({ sales: [{ daysAgo: 0, lines: [{ item: "a", qty: "1.5" }] }] }));
    expect(out.items[0].kind).toBe("goods");
    expect(out.persons[0].roles).toEqual(["customer"]);
    expect(out.sales[0].paid).toBe(true);
    expect(out).toMatchObject({ units: [], purchases: [], promotions: [], archetypes: {}, modules: {} });
  });

  const line = (item: string) => [{ item, qty: "1" }];
  it.each<[string, Partial<DemoSeedInput>, string]>([
    ["a repeated category", { categories: [{ key: "c", name: "1" }, { key: "c", name: "2" }] }, "کلید تکراری گروه: c"],
    [
      "a repeated item",
      { items: [{ key: "a", name: "1", salePrice: "1" }, { key: "a", name: "2", salePrice: "1" }] },
      "کلید تکراری کالا: a",
    ],
    ["a repeated person", { persons: [{ key: "p" }, { key: "p" }] }, "کلید تکراری شخص: p"],
    [
      "keys before references",
      { persons: [{ key: "p" }, { key: "p" }], sales: [{ daysAgo: 1, lines: line("x") }] },
      "کلید تکراری شخص: p",
    ],
    ["a category's parent", { categories: [{ key: "c", name: "c", parent: "q" }] }, "گروه «q» در داده دمو تعریف نشده است"],
    ["an item's category", { items: [{ key: "a", name: "a", category: "q", salePrice: "1" }] }, "گروه «q» در داده دمو تعریف نشده است"],
    ["a promotion's item", { promotions: [{ name: "p", kind: "percent", items: ["x"] }] }, "کالا «x» در داده دمو تعریف نشده است"],
    [
      "a promotion's category",
      { promotions: [{ name: "p", kind: "percent", categories: ["q"] }] },
      "گروه «q» در داده دمو تعریف نشده است",
    ],
    ["a sale's item", { sales: [{ daysAgo: 1, lines: line("x") }] }, "کالا «x» در داده دمو تعریف نشده است"],
    ["a sale's person", { sales: [{ daysAgo: 1, person: "q", lines: line("x") }] }, "شخص «q» در داده دمو تعریف نشده است"],
    [
      "sales before purchases",
      { purchases: [{ daysAgo: 1, person: "q", lines: line("a") }], sales: [{ daysAgo: 1, lines: line("y") }] },
      "کالا «y» در داده دمو تعریف نشده است",
    ],
    ["a purchase's person", { purchases: [{ daysAgo: 1, person: "q", lines: line("a") }] }, "شخص «q» در داده دمو تعریف نشده است"],
  ])("refuses %s", (_, overrides, message) => {
    expect(() => validateDemoSeed(seed(overrides))).toThrow(new Error(message));
  });

  it.each<[string, Partial<DemoSeedInput>]>([
    ["a quantity with four decimals", { sales: [{ daysAgo: 1, lines: [{ item: "a", qty: "1.2345" }] }] }],
    ["an amount with a decimal point", { items: [{ key: "a", name: "a", salePrice: "1.5" }] }],
    ["a key in capitals", { persons: [{ key: "P" }] }],
    ["a sale without lines", { sales: [{ daysAgo: 1, lines: [] }] }],
    ["a day beyond 360", { sales: [{ daysAgo: 361, lines: line("a") }] }],
    ["a purchase without a person", { purchases: [{ daysAgo: 1, lines: line("a") } as never] }],
  ])("refuses %s with the schema error", (_, overrides) => {
    expect(() => validateDemoSeed(seed(overrides))).toThrow(ZodError);
  });
});

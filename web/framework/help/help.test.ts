// @vitest-environment node
import { EDITION, HelpTopicSchema, type HelpTopic, type ProductConfig } from "@/framework/edition";
import { ARCHETYPE_HELP_TOPICS, BASE_HELP_TOPICS, helpScore, helpTopicsFor, matchHelpTopic, searchHelp } from "./index";
import { findMisjoined, normalizeSearch } from "@/framework/value";

const ids = (topics: readonly HelpTopic[]) => topics.map((t) => t.id);

function withHelp(help: ProductConfig["help"], extra: Partial<ProductConfig> = {}): ProductConfig {
  return { ...EDITION, help, ...extra };
}

describe("the topic lists", () => {
  it("has 41 common and 21 archetype topics, each valid with one to four steps and unique ids", () => {
    expect(BASE_HELP_TOPICS).toHaveLength(41);
    expect(ARCHETYPE_HELP_TOPICS).toHaveLength(21);
    const all = [...BASE_HELP_TOPICS, ...ARCHETYPE_HELP_TOPICS];
    expect(new Set(ids(all)).size).toBe(all.length);
    for (const t of all) {
      expect(() => HelpTopicSchema.parse(t)).not.toThrow();
      expect(t.steps.length).toBeGreaterThanOrEqual(1);
      expect(t.steps.length).toBeLessThanOrEqual(4);
      expect(findMisjoined(JSON.stringify(t))).toEqual([]);
    }
    expect(BASE_HELP_TOPICS.filter((t) => t.advanced).map((t) => t.id)).toEqual([
      "accounts", "vouchers", "ledger", "trial-balance",
    ]);
    expect(ARCHETYPE_HELP_TOPICS.every((t) => t.module === undefined && t.archetype)).toBe(true);
  });
});

describe("helpTopicsFor", () => {
  const topics = helpTopicsFor(EDITION);

  it("writes the edition's terms in", () => {
    const items = topics.find((t) => t.id === "items")!;
    expect(items.title).toBe("خدمات و تورها");
    const dashboard = topics.find((t) => t.id === "dashboard")!;
    expect(dashboard.steps[3].body).toBe(
      "با Ctrl+K هر خدمت، شخص، فاکتور یا صفحه‌ای را پیدا کنید؛ پرسش راهنما هم همینجا جستجو می‌شود.",
    );
    expect(JSON.stringify(topics)).not.toMatch(/\{(item|items|customer|supplier|warehouse|cashbox)\}/);
  });

  it("adds the edition's own topics after the archetype topics and replaces a common one in place", () => {
    const list = ids(topics);
    expect(list.indexOf("safar-tickets")).toBeGreaterThan(list.indexOf("x-cases"));
    const pos = { id: "pos", route: "/pos", title: "فروش آژانس", summary: "خلاصه", steps: [], keywords: [] };
    const replaced = helpTopicsFor(withHelp([pos]));
    expect(replaced[1].title).toBe("فروش آژانس");
    expect(ids(replaced).filter((id) => id === "pos")).toHaveLength(1);
  });

  it("keeps archetype topics by the business's archetypes", () => {
    const onlyN = helpTopicsFor(EDITION, { archetypes: ["N"] }).filter((t) => t.archetype);
    expect(ids(onlyN)).toEqual(["x-brokerage"]);
    expect(topics.filter((t) => t.archetype)).toHaveLength(21);
    expect(helpTopicsFor(EDITION, { archetypes: [] }).filter((t) => t.archetype)).toHaveLength(0);
  });

  it("drops a topic whose module the edition lacks", () => {
    const portal = { id: "portal", route: "/portal", title: "پرتال", summary: "خلاصه", module: "supplier-portal", steps: [], keywords: [] };
    expect(ids(helpTopicsFor(withHelp([portal])))).not.toContain("portal");
    const noPayroll = helpTopicsFor(withHelp([], { modules: EDITION.modules.filter((m) => m !== "payroll") }));
    expect(ids(noPayroll)).not.toContain("payroll");
  });

  it("leaves an unknown placeholder as the bare word and refuses an invalid topic", () => {
    const odd = { id: "odd", route: "/odd", title: "{foo} و {item}", summary: "خلاصه", steps: [], keywords: [] };
    expect(helpTopicsFor(withHelp([odd])).find((t) => t.id === "odd")!.title).toBe("foo و خدمت");
    const bad = { id: "bad", route: "no-slash", title: "x", summary: "y", steps: [], keywords: [] };
    expect(() => helpTopicsFor(withHelp([bad]))).toThrow();
  });
});

describe("matchHelpTopic", () => {
  const topics = helpTopicsFor(EDITION);
  it.each([
    ["/inventory/items/", "items"],
    ["/inventory/items/123", "items"],
    ["/inventory/itemsx", undefined],
    ["/", "dashboard"],
    ["", "dashboard"],
    ["/unknown", undefined],
    ["/x/brokerage", "x-brokerage"],
    ["/settings/print", "print"],
    ["/settings/other", "settings"],
    ["/safar/tickets", "safar-tickets"],
  ])("%s gives %s", (path, id) => {
    expect(matchHelpTopic(topics, path)?.id).toBe(id);
  });
});

describe("searchHelp", () => {
  const topics = helpTopicsFor(EDITION);
  const words = (q: string) => normalizeSearch(q).split(" ").filter((w) => w.length > 1);
  const byId = (id: string) => topics.find((t) => t.id === id)!;

  it.each([
    // topic, query, score
    ["pos", "بارکد فروش", 8], // title hit + keyword hit
    ["items", "بارکد فروش", 4], // keyword hit + text hit
    ["cheques", "چک", 5], // title
    ["dashboard", "چک", 1], // text only
    ["cheques", "چک صیاد", 8],
    ["cheques", "چک هواپیما", 0], // every word must appear
    ["pos", "فروش", 5],
  ])("%s scores %s for %s", (id, query, score) => {
    expect(helpScore(byId(id), words(query))).toBe(score);
  });

  it("ranks by score, title hits first", () => {
    const cheques = searchHelp(topics, "چک");
    expect(cheques[0].id).toBe("cheques");
    expect(cheques.length).toBeGreaterThan(1);
    const ranked = ids(searchHelp(topics, "بارکد فروش", 50));
    expect(ranked[0]).toBe("pos");
    expect(ranked.indexOf("pos")).toBeLessThan(ranked.indexOf("items"));
  });

  it("returns nothing for one-character words and honours the limit", () => {
    expect(searchHelp(topics, "چ")).toEqual([]);
    expect(searchHelp(topics, "   ")).toEqual([]);
    expect(searchHelp(topics, "را", 3)).toHaveLength(3);
  });

  it("folds Arabic letter forms and digits in the query", () => {
    expect(searchHelp(topics, "چكها")[0].id).toBe("cheques");
  });

  it("finds a word across a half-space, never across the space between two words", () => {
    expect(ids(searchHelp(topics, "بلیت", 50))).not.toContain("migration");
    expect(ids(searchHelp(topics, "نرمافزار", 50))).toContain("migration");
    expect(ids(searchHelp(topics, "نرم افزار", 50))).toContain("migration");
  });
});

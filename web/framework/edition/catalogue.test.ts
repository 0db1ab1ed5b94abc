// @vitest-environment node
import { BUSINESS_LINES, searchBusinessLines } from "./catalogue";
import { loadBusinessLines } from "./index";

const ids = (query: string, limit?: number) => searchBusinessLines(query, limit).map((l) => l.id);

describe("BUSINESS_LINES", () => {
  it("holds 94 lines in 15 categories, each named after the product", () => {
    expect(BUSINESS_LINES).toHaveLength(94);
    expect(new Set(BUSINESS_LINES.map((l) => l.category)).size).toBe(15);
    expect(new Set(BUSINESS_LINES.map((l) => l.id)).size).toBe(94);
    for (const line of BUSINESS_LINES) {
      expect(line.name.startsWith("کلوارو ")).toBe(true);
      expect(line.archetypes.length).toBeGreaterThan(0);
    }
    expect(BUSINESS_LINES.find((l) => l.id === "safar")).toEqual({
      id: "safar",
      name: "کلوارو آژانس مسافرتی",
      category: "اقامت و گردشگری",
      archetypes: ["N"],
    });
  });
});

describe("searchBusinessLines", () => {
  it.each([
    ["the start of a name", "مار"],
    ["the brand word before it", "کلوارو مار"],
    ["the brand word and no space", "کلوارومار"],
    ["surrounding blanks", "  مار  "],
  ])("puts the prefix match first for %s", (_, query) => {
    expect(ids(query)[0]).toBe("market");
  });

  it.each([
    ["the Arabic yeh", "يدک", "yadak"],
    ["the Arabic alef maksura", "ىدک", "yadak"],
    ["the Arabic kaf", "كافه", "cafe"],
    ["a zero-width non-joiner", "تره\u200Cبار", "tarebar"],
    ["spaces the name lacks", "آجیل و خشک بار", "ajil"],
    ["capital Latin letters", "MDF", "choob"],
    ["a space inside a compound word", "صندوق قرض الحسنه", "sandogh"],
    ["the line's id", "safar", "safar"],
    ["a hyphenated id", "ejare-khodro", "ejare-khodro"],
  ])("folds %s", (_, query, id) => {
    expect(ids(query)).toContain(id);
  });

  it("compares ids as they are and folds nothing beyond the Arabic letters", () => {
    expect(ids("-", 100)).toEqual(expect.arrayContaining(["ejare-khodro", "tajhizat-pezeshki"]));
    expect(ids("ejare khodro")).toEqual([]);
    // The catalogue writes "تأسیسات"; a query without the hamza is another text.
    expect(ids("تاسیسات")).toEqual([]);
  });

  it("finds lines by category", () => {
    expect(ids("گردشگری")).toEqual(["hotel", "boomgardi", "safar"]);
  });

  it("gives prefix matches first, each group in catalogue order, cut to the limit", () => {
    const prefix = ["cafe", "catering", "kafsh", "computer", "kashi", "carwash", "zibaei", "ketab", "keshavarzi"];
    const all = ids("ک", 100);
    expect(all.slice(0, prefix.length)).toEqual(prefix);
    const rest = all.slice(prefix.length);
    const order = BUSINESS_LINES.map((l) => l.id);
    expect(rest.map((id) => order.indexOf(id))).toEqual([...rest.map((id) => order.indexOf(id))].sort((a, b) => a - b));
    expect(ids("ک")).toEqual(all.slice(0, 12));
    expect(ids("ک", 4)).toEqual(prefix.slice(0, 4));
  });

  it.each(["", "   ", "\u200C", "کلوارو", " کلوارو "])("gives nothing for the blank query %j", (query) => {
    expect(searchBusinessLines(query)).toEqual([]);
  });
});

it("is loaded on first use through the edition's entry point", async () => {
  const loaded = await loadBusinessLines();
  expect(loaded.BUSINESS_LINES).toBe(BUSINESS_LINES);
  expect(loaded.searchBusinessLines("هتل")).toEqual(searchBusinessLines("هتل"));
});

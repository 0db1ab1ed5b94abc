// @vitest-environment node
import { MIGRATION_SHEETS, MIGRATION_SOURCES, MIGRATION_SOURCES_BY_ID, MIGRATION_TIPS } from "./index";

describe("migration source profiles", () => {
  it("lists the eight programs in order, all but the standard template offered as a choice", () => {
    expect(MIGRATION_SOURCES.map((s) => s.id)).toEqual([
      "kelvaro", "holoo", "mahak", "sepidar", "parmis", "hesabfa", "dejavoo", "generic",
    ]);
    expect(MIGRATION_SOURCES.filter((s) => s.id !== "kelvaro")).toHaveLength(7);
    expect(MIGRATION_SOURCES.filter((s) => s.amountUnit === "rial").map((s) => s.id)).toEqual([
      "kelvaro", "holoo", "sepidar",
    ]);
  });

  it("gives every profile a guide and only known sheet kinds with non-empty header lists", () => {
    for (const source of MIGRATION_SOURCES) {
      expect(source.guide.length).toBeGreaterThan(0);
      for (const [kind, fields] of Object.entries(source.aliases)) {
        expect(["items", "persons", "account-balances"]).toContain(kind);
        for (const headers of Object.values(fields ?? {})) expect(headers.length).toBeGreaterThan(0);
      }
    }
    expect(Object.keys(MIGRATION_SOURCES_BY_ID.sepidar!.aliases)).toEqual(["items", "persons", "account-balances"]);
    expect(MIGRATION_SOURCES_BY_ID.holoo!.aliases.items!.salePrice).toEqual([
      "sel_price", "قیمت فروش 1", "قیمت فروش1", "قیمت فروش",
    ]);
  });

  it("looks profiles up by id and gives nothing for an unknown id", () => {
    expect(MIGRATION_SOURCES_BY_ID.generic).toBe(MIGRATION_SOURCES[7]);
    expect(MIGRATION_SOURCES_BY_ID.generic!.signatures).toEqual([]);
    expect(MIGRATION_SOURCES_BY_ID.generic!.aliases).toEqual({});
    expect(MIGRATION_SOURCES_BY_ID.kelvaro!.aliases).toEqual({});
    for (const id of ["excel", "constructor", "toString", "__proto__"]) expect(MIGRATION_SOURCES_BY_ID[id]).toBeUndefined();
  });

  it("has four sheets to export and four tips", () => {
    expect(MIGRATION_SHEETS).toHaveLength(4);
    expect(MIGRATION_TIPS).toHaveLength(4);
  });
});

// @vitest-environment node
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { renderMap, TRADE_EN } from "@/scripts/gen-lines-map.mjs";
import { collectRoutes, MENU_ROUTES } from "@/scripts/gen-routes.mjs";
import { EDITION, type MenuNode } from "@/framework/edition";

const linesDir = join(__dirname);

describe("the map of the business lines", () => {
  it("is what the generator writes from the catalogue and the routes", () => {
    // Stale when a line, a route or a configuration was added without
    // running `node scripts/gen-lines-map.mjs`.
    expect(readFileSync(join(linesDir, "README.md"), "utf8")).toBe(renderMap());
  });

  it("names every line folder, and no folder that is gone", () => {
    const folders = readdirSync(linesDir, { withFileTypes: true }).filter((e) => e.isDirectory()).map((e) => e.name);
    expect(Object.keys(TRADE_EN).sort()).toEqual(folders.sort());
  });

  it("puts every line page in the menu's route list", () => {
    const folders = new Set(Object.keys(TRADE_EN));
    const linePages = [...collectRoutes()].filter((r) => folders.has(r.split("/")[1] ?? ""));
    expect(linePages.filter((r) => !MENU_ROUTES.includes(r))).toEqual([]);
  });

  it("is right that a line page is reached by its address alone: the edition's menu names none", () => {
    // The map says so; a line page put into the menu makes it say otherwise.
    const hrefs = (nodes: readonly MenuNode[]): string[] => nodes.flatMap((n) => [...(n.href ? [n.href] : []), ...hrefs(n.children ?? [])]);
    const folders = new Set(Object.keys(TRADE_EN));
    expect(hrefs(EDITION.menu).filter((h) => folders.has(h.split("/")[1] ?? ""))).toEqual([]);
    expect(renderMap()).toContain("By its address alone");
  });

  it("gives the house guide's picture of the rooms its figures", () => {
    const [, builtOn, all] = /(\d+) of the (\d+) lines import an archetype folder/.exec(renderMap()) ?? [];
    const house = readFileSync(join(linesDir, "..", "HOUSE.md"), "utf8");
    expect(house).toContain(`one folder per business line (${all})`);
    expect(house).toContain(`${builtOn} lines import one`);
  });
});

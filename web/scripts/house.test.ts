// @vitest-environment node
import { describe, expect, it } from "vitest";
import { houseFigures } from "@/scripts/house-figures.mjs";

// What the house holds, counted from the source as `node scripts/house-figures.mjs`
// counts it; `node scripts/house-figures.mjs --list <figure>` prints the places.
const figures = houseFigures();

describe("the house", () => {
  it("keeps each resource's writes in its module, named", () => {
    // A component calls a named write: it never spells out a method (the
    // kit's pieces neither) or a path, hands no piece a `path` to send to (a
    // settlement takes the write its resource names), and marks nothing
    // stale itself: the named write does, with invalidateAfterWrite.
    expect(figures.writesInComponents).toEqual([]);
    // Reads and downloads too: a component asks the resource's module by name.
    expect(figures.requestsInComponents).toEqual([]);
    expect(figures.bareInvalidateInComponents).toEqual([]);
    // check:rooms holds the other half: a resource module imports no component.
    expect(figures.resourceImportsComponent).toEqual([]);
  });

  it("describes most forms and keeps functions short", () => {
    expect(figures.describedForms.length / figures.formDialogs.length).toBeGreaterThanOrEqual(0.75);
    const long = figures.longFunctions.map((f) => `${f.file}:${f.line} ${f.name} (${f.lines} lines)`);
    expect(long.length, long.join("\n")).toBeLessThanOrEqual(10);
  });

  it("keeps component files short", () => {
    // A component file over 400 lines is split along what it draws: one file
    // per dialog or pair, its tables and cards, a hook for state and one for writes.
    expect(figures.longComponentFiles).toEqual([]);
  });
});

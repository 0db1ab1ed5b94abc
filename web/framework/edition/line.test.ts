// @vitest-environment node
import { describe, expect, it } from "vitest";
import { defineLine } from "./line";
import { EDITION } from "./travel";
import { EDITION_DEMO } from "./travelDemo";

describe("defineLine", () => {
  it("gives the checked configuration and seed", () => {
    const line = defineLine(EDITION, EDITION_DEMO);
    expect(line.ok && line.config.id).toBe(EDITION.id);
  });

  it("stops with the checker's error on a broken seed", () => {
    const line = defineLine(EDITION, { ...EDITION_DEMO, items: [...EDITION_DEMO.items, EDITION_DEMO.items[0]] });
    expect(line).toEqual({ ok: false, error: expect.stringContaining("کلید تکراری") });
  });
});

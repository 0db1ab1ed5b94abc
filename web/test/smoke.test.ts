import { describe, expect, it } from "vitest";

describe("test setup", () => {
  it("runs under jsdom with IndexedDB available", () => {
    expect(typeof window).toBe("object");
    expect(typeof indexedDB.open).toBe("function");
  });
});

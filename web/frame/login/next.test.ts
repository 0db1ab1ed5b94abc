// @vitest-environment node
import { describe, expect, it } from "vitest";
import { safeNext } from "./next";

describe("safeNext", () => {
  it.each([
    // Dot segments that collapse into a second leading slash.
    "/..//evil.example",
    "/.//evil.example",
    "/a/..//evil.example",
    "/%2e%2e//evil.example",
    "/%2e//evil.example",
    "/../..//evil.example/x?y#z",
    // Refused before, still refused.
    "//evil.example",
    "/\\evil.example",
    "/\t/evil.example",
    "/\r\n/evil.example",
    "https://evil.example/",
    "javascript:alert(1)",
    "inventory/items",
    "",
    null,
    undefined,
  ])("refuses %j", (next) => {
    expect(safeNext(next)).toBeNull();
  });

  it.each([
    ["/inventory/items", "/inventory/items"],
    ["/inventory/item?id=5#lines", "/inventory/item?id=5#lines"],
    // What is followed is the resolved path, not the raw text.
    ["/a/../inventory/items", "/inventory/items"],
    ["/./inventory", "/inventory"],
    ["/..", "/"],
    ["/search?q=a b", "/search?q=a%20b"],
  ])("follows %j as %j", (next, resolved) => {
    expect(safeNext(next)).toBe(resolved);
  });
});

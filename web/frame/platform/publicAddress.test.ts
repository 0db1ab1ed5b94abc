import { afterEach, describe, expect, it, vi } from "vitest";
import { inAppWindow, publicBase, publicUrl } from "./publicAddress";

const bridge = { invoke: vi.fn() };

afterEach(() => {
  vi.unstubAllEnvs();
  delete window.__KELVARO__;
});

describe("the public pages' address", () => {
  it.each<[string, string | undefined, boolean, string | null]>([
    ["a browser without the setting: the page's own origin", undefined, false, window.location.origin],
    ["a browser with the setting: the setting", "https://shop.example/", false, "https://shop.example"],
    ["the window without the setting: none", undefined, true, null],
    ["the window with a blank setting: none", "  ", true, null],
    ["the window with the setting: the setting", "https://shop.example/app//", true, "https://shop.example/app"],
  ])("%s", (_, setting, inWindow, base) => {
    if (setting !== undefined) vi.stubEnv("NEXT_PUBLIC_PUBLIC_BASE", setting);
    if (inWindow) window.__KELVARO__ = bridge;
    expect(inAppWindow()).toBe(inWindow);
    expect(publicBase()).toBe(base);
    expect(publicUrl("/book", { t: 42 })).toBe(base === null ? null : `${base}/book?t=42`);
  });

  it("escapes every value so the page reads back what was given", () => {
    vi.stubEnv("NEXT_PUBLIC_PUBLIC_BASE", "https://shop.example");
    const url = new URL(publicUrl("i", { t: "t&x=1", k: "a b+c/#=" })!);
    expect(url.origin + url.pathname).toBe("https://shop.example/i");
    expect(url.hash).toBe("");
    expect([...url.searchParams]).toEqual([
      ["t", "t&x=1"],
      ["k", "a b+c/#="],
    ]);
    expect(publicUrl("prices")).toBe("https://shop.example/prices");
  });
});

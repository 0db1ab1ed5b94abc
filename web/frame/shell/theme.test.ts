import { afterEach, describe, expect, it, vi } from "vitest";
import { BOOT_SCRIPT, FONT_SCALE_KEY, THEME_KEY } from "./theme";

function boot(prefersDark: boolean) {
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: prefersDark && query === "(prefers-color-scheme: dark)" }));
  new Function(BOOT_SCRIPT)();
}

const root = document.documentElement;

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  root.classList.remove("dark");
  root.removeAttribute("style");
});

describe("boot script", () => {
  it.each([
    ["dark", false, true],
    ["light", true, false],
    [null, true, true],
    [null, false, false],
    ["sepia", true, false],
  ])("with stored theme %s and a system preferring dark %s, dark is %s", (stored, prefersDark, dark) => {
    if (stored !== null) localStorage.setItem(THEME_KEY, stored);
    boot(prefersDark);
    expect(root.classList.contains("dark")).toBe(dark);
  });

  it("applies a stored text size exactly as stored, without bounds", () => {
    localStorage.setItem(FONT_SCALE_KEY, "2");
    boot(false);
    expect(root.style.getPropertyValue("--kelvaro-font-scale")).toBe("2");
  });

  it("leaves the defaults when storage is forbidden", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(() => boot(true)).not.toThrow();
    expect(root.classList.contains("dark")).toBe(false);
    expect(root.getAttribute("style")).toBeNull();
  });
});

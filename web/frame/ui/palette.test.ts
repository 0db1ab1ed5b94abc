// @vitest-environment node
import { contrastRatio, paletteCss } from "./palette";

describe("paletteCss", () => {
  it("writes the variables on two lines", () => {
    expect(
      paletteCss({ primary: "#0369a1", primaryForeground: "#ffffff", accent: "#eab308", surface: "#ffffff", surfaceDark: "#0f1115" }),
    ).toBe(
      ":root{--kelvaro-primary:#0369a1;--kelvaro-primary-fg:#ffffff;--kelvaro-primary-text:#0369a1;--kelvaro-accent:#eab308;--kelvaro-surface:#ffffff;}\n" +
        ":root.dark{--kelvaro-surface:#0f1115;--kelvaro-primary-text:#5b9ec2;}",
    );
  });

  it("puts black text on a light yellow primary instead of white", () => {
    const css = paletteCss({ primary: "#fef08a", primaryForeground: "#ffffff", accent: "#000000", surface: "#ffffff", surfaceDark: "#000000" });
    expect(css).toContain("--kelvaro-primary-fg:#000000;");
  });

  it("follows the WCAG ratio", () => {
    expect(contrastRatio("#000000", "#ffffff")).toBeCloseTo(21, 5);
    expect(contrastRatio("#777777", "#ffffff")).toBeCloseTo(4.48, 2);
    expect(contrastRatio("#ffffff", "#ffffff")).toBe(1);
  });
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { browserCanvasHost, RECEIPT_FONT_FAMILY } from "./canvas";

describe("the page's receipt fonts", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("registers the page's Vazirmatn source under the receipt's family and loads both weights", async () => {
    const log: string[] = [];
    const faces: { family: string }[] = [{ family: "vazirmatn" }];
    class FakeFontFace {
      constructor(
        public family: string,
        public source: string,
        public descriptors: FontFaceDescriptors,
      ) {
        log.push(`face ${family} ${source} ${descriptors.weight}`);
      }
      async load() {
        log.push("face loaded");
        return this;
      }
    }
    vi.stubGlobal("FontFace", FakeFontFace);
    const fontSet = {
      [Symbol.iterator]: () => faces[Symbol.iterator](),
      add: (face: { family: string }) => {
        faces.push(face);
        log.push("added");
      },
      load: async (font: string) => {
        log.push(`load ${font}`);
        return [];
      },
      get ready() {
        log.push("ready");
        return Promise.resolve();
      },
    };
    Object.defineProperty(document, "fonts", { value: fontSet, configurable: true });
    const src = 'url("/_next/static/media/4ff1260a1bda0420-s.p.woff2") format("woff2")';
    const rule = (family: string, source: string) => ({
      cssText: `@font-face { font-family: ${family}; src: ${source}; }`,
      style: { getPropertyValue: (name: string) => (name === "font-family" ? family : name === "src" ? source : "") },
    });
    vi.spyOn(document, "styleSheets", "get").mockReturnValue([
      { cssRules: [{ cssText: ".a { color: red; }", style: { getPropertyValue: () => "" } }] },
      { cssRules: [rule('"vazirmatn Fallback"', 'local("Arial")'), rule('"vazirmatn"', src)] },
    ] as unknown as StyleSheetList);

    await browserCanvasHost.loadFonts();
    await browserCanvasHost.loadFonts();

    const stack = `"${RECEIPT_FONT_FAMILY}", Tahoma, sans-serif`;
    expect(log).toEqual([
      `face Vazirmatn Variable ${src} 100 900`,
      "added",
      "face loaded",
      `load 400 16px ${stack}`,
      `load 700 16px ${stack}`,
      "ready",
      // The face is registered once; later receipts only wait for it.
      `load 400 16px ${stack}`,
      `load 700 16px ${stack}`,
      "ready",
    ]);
    delete (document as { fonts?: unknown }).fonts;
  });
});

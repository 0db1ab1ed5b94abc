/**
 * Where the receipt is drawn. In the page it is an off-screen DOM canvas with
 * the page's own Vazirmatn face; elsewhere (tests, tools) another renderer with
 * the same drawing calls can be installed.
 */

/** The drawing calls a receipt uses. */
export interface ReceiptContext {
  fillStyle: unknown;
  font: string;
  direction: string;
  textAlign: string;
  textBaseline: string;
  fillRect(x: number, y: number, w: number, h: number): void;
  fillText(text: string, x: number, y: number): void;
  getImageData(x: number, y: number, w: number, h: number): { data: ArrayLike<number> };
}

export interface ReceiptCanvasHost {
  /** A blank canvas of the given size and its 2-D context. */
  createContext(width: number, height: number): ReceiptContext;
  /** Resolves once the receipt's font faces are ready to draw with. */
  loadFonts(): Promise<void>;
}

/** The family named in the receipt's font. */
export const RECEIPT_FONT_FAMILY = "Vazirmatn Variable";
export const RECEIPT_FONT_STACK = `"${RECEIPT_FONT_FAMILY}", Tahoma, sans-serif`;

/**
 * The page registers its Vazirmatn face under a build-generated family name;
 * the receipt's face is registered once more from the same source under the
 * receipt's family name.
 */
function findPageVazirmatnSource(doc: Document): string | null {
  for (const sheet of Array.from(doc.styleSheets)) {
    let rules: CSSRuleList;
    try {
      rules = sheet.cssRules;
    } catch {
      continue;
    }
    for (const rule of Array.from(rules) as CSSFontFaceRule[]) {
      if (!/^@font-face/i.test(rule.cssText ?? "") || !rule.style) continue;
      const family = rule.style.getPropertyValue("font-family");
      const src = rule.style.getPropertyValue("src");
      if (/vazirmatn/i.test(family) && !/fallback/i.test(family) && /url\(/i.test(src)) return src;
    }
  }
  return null;
}

let fontFacePromise: Promise<void> | null = null;

async function loadBrowserFonts(): Promise<void> {
  const fonts = document.fonts;
  if (!fonts) return;
  if (!fontFacePromise) {
    fontFacePromise = (async () => {
      const already = Array.from(fonts as unknown as Iterable<FontFace>).some((f) => f.family.replace(/["']/g, "") === RECEIPT_FONT_FAMILY);
      const src = already ? null : findPageVazirmatnSource(document);
      if (src && typeof FontFace !== "undefined") {
        const face = new FontFace(RECEIPT_FONT_FAMILY, src, { weight: "100 900", style: "normal" });
        fonts.add(face);
        await face.load();
      }
    })().catch(() => {
      // The face could not be registered: draw with what the page has, try again next time.
      fontFacePromise = null;
    });
  }
  await fontFacePromise;
  await Promise.all([fonts.load(`400 16px ${RECEIPT_FONT_STACK}`), fonts.load(`700 16px ${RECEIPT_FONT_STACK}`)]);
  await fonts.ready;
}

/** The page's own off-screen canvas. */
export const browserCanvasHost: ReceiptCanvasHost = {
  createContext(width, height) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext("2d", { willReadFrequently: true });
    if (!ctx) throw new Error("Canvas 2D is not available");
    return ctx as unknown as ReceiptContext;
  },
  loadFonts: loadBrowserFonts,
};

let current: ReceiptCanvasHost = browserCanvasHost;

/** Installs the renderer receipts are drawn with; null restores the page's canvas. */
export function setReceiptCanvasHost(host: ReceiptCanvasHost | null): void {
  current = host ?? browserCanvasHost;
}

export function receiptCanvasHost(): ReceiptCanvasHost {
  return current;
}

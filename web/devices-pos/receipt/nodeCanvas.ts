/**
 * Receipt renderer for Node (tests and benchmarks): @napi-rs/canvas with the
 * Vazirmatn faces of the npm package registered under the receipt's family.
 * Not imported by the page.
 */

import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createCanvas, GlobalFonts } from "@napi-rs/canvas";
import { RECEIPT_FONT_FAMILY, type ReceiptCanvasHost, type ReceiptContext } from "./canvas";

// (a plain path: under jsdom the global URL is not Node's own)
const FONT_DIR = join(dirname(fileURLToPath(import.meta.url)), "../../node_modules/vazirmatn/fonts/ttf/");
let registered = false;

function registerFonts(): void {
  if (registered) return;
  for (const file of ["Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"]) {
    if (!GlobalFonts.registerFromPath(FONT_DIR + file, RECEIPT_FONT_FAMILY)) {
      throw new Error("cannot register font " + FONT_DIR + file);
    }
  }
  registered = true;
}

export const nodeCanvasHost: ReceiptCanvasHost = {
  createContext(width, height) {
    return createCanvas(width, height).getContext("2d") as unknown as ReceiptContext;
  },
  async loadFonts() {
    registerFonts();
  },
};

/** Drawing a receipt and sending it to the receipt printer. */

import { getPlatform, loadDeviceSettings, type PaperWidth } from "@/devices-pos/platform";
import { receiptCanvasHost, RECEIPT_FONT_STACK, type ReceiptCanvasHost, type ReceiptContext } from "./canvas";
import { appendRaster, EscPosBuilder, MAX_RASTER_ROWS, PAPER_DOTS, rasterize } from "./escpos";
import {
  fontPx,
  paperScale,
  receiptHeight,
  receiptRows,
  rowHeight,
  SEPARATOR,
  type ReceiptBusiness,
  type ReceiptInvoice,
} from "./layout";

export interface BuildReceiptOptions {
  /** Kick the cash drawer after the cut. */
  openDrawer?: boolean;
  /** The renderer to draw with; default the installed one (the page's canvas). */
  canvasHost?: ReceiptCanvasHost;
}

const THRESHOLD = 160;

/** A receipt drawn on its canvas, before it is turned into bytes. */
export interface DrawnReceipt {
  ctx: ReceiptContext;
  width: number;
  height: number;
}

/** Draws the invoice's receipt for the given paper, right to left, on a fresh canvas. */
export async function drawReceipt(
  invoice: ReceiptInvoice,
  business: ReceiptBusiness,
  paper: PaperWidth,
  host: ReceiptCanvasHost = receiptCanvasHost(),
): Promise<DrawnReceipt> {
  const rows = receiptRows(invoice, business, new Date());
  const s = paperScale(paper);
  const W = PAPER_DOTS[paper];
  const H = receiptHeight(rows, s);

  const ctx = host.createContext(W, H);
  ctx.fillStyle = "#ffffff";
  ctx.fillRect(0, 0, W, H);
  ctx.fillStyle = "#000000";
  ctx.direction = "rtl";
  ctx.textBaseline = "alphabetic";
  await host.loadFonts();

  let y = 10;
  for (const row of rows) {
    if (row.text === SEPARATOR) {
      ctx.fillRect(8, y + 6, W - 16, 2);
      y += rowHeight(row, s);
      continue;
    }
    const px = fontPx(row.size, s);
    ctx.font = `${row.bold ? "700" : "400"} ${px}px ${RECEIPT_FONT_STACK}`;
    y += rowHeight(row, s);
    const baseline = y - 0.4 * px;
    if (row.align === "center") {
      ctx.textAlign = "center";
      ctx.fillText(row.text, W / 2, baseline);
    } else {
      ctx.textAlign = "right";
      ctx.fillText(row.text, W - 8, baseline);
      if (row.right !== undefined) {
        ctx.textAlign = "left";
        ctx.fillText(row.right, 8, baseline);
      }
    }
  }
  return { ctx, width: W, height: H };
}

/** The ESC/POS bytes of the invoice's receipt for the given paper. */
export async function buildReceipt(
  invoice: ReceiptInvoice,
  business: ReceiptBusiness,
  paper: PaperWidth,
  options: BuildReceiptOptions = {},
): Promise<Uint8Array> {
  const { ctx, width: W, height: H } = await drawReceipt(invoice, business, paper, options.canvasHost);
  const raster = rasterize(ctx.getImageData(0, 0, W, H).data, W, H, THRESHOLD);
  // init, one 8-byte head per raster command, the bits, feed, cut, drawer kick
  const size = 2 + 8 * Math.ceil(H / MAX_RASTER_ROWS) + raster.bits.length + 3 + 4 + 5;
  const out = new EscPosBuilder(size).init();
  appendRaster(out, raster, H);
  out.feed(4).cut();
  if (options.openDrawer) out.openDrawer();
  return out.bytes();
}

/**
 * Prints the receipt of a finished sale when this installation has a printer
 * and automatic printing is on. Resolves true when printed, false when not
 * asked to; drawing and printing failures reject.
 */
export async function autoPrintReceipt(
  invoice: ReceiptInvoice,
  business: ReceiptBusiness,
  paidInCash: boolean,
): Promise<boolean> {
  const settings = loadDeviceSettings();
  const printer = settings.printer;
  if (!printer || settings.autoPrint !== true) return false;
  const bytes = await buildReceipt(invoice, business, printer.paper, {
    openDrawer: paidInCash && settings.openDrawerOnCash === true,
  });
  await getPlatform().printRaw(printer, bytes);
  return true;
}

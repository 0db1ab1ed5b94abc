// Cost of turning a 40-line sale into the receipt printer's bytes, 80 mm paper.
// Run: npx vitest bench --run web/bench   (from web/)
import { bench, describe } from "vitest";
import { appendRaster, buildReceipt, EscPosBuilder, PAPER_DOTS, rasterize } from "@/devices-pos/receipt";
import type { ReceiptInvoice } from "@/devices-pos/receipt";
import { nodeCanvasHost } from "@/devices-pos/receipt/nodeCanvas";

const invoice: ReceiptInvoice = {
  type: "sale",
  number: 4821,
  person: { id: "p1", displayName: "مریم کاظمی" },
  lines: Array.from({ length: 40 }, (_v, i) => ({
    description: `بلیت قطار تهران-اصفهان ردیف ${i + 1}`,
    qty: "1.000",
    unitPrice: "4500000",
    lineTotal: "4500000",
  })),
  lineDiscount: "0",
  discount: "100000",
  taxTotal: "0",
  total: "179900000",
  paidAmount: "179900000",
};
const business = { name: "آژانس مسافرتی نمونه", phone: "02188776655" };

// 20 + 45 + 33 + 33 + 33 + 16 + 40 × 69 + 16 + 33 + 48 + 33 + 33 rows.
const HEIGHT = 3103;
const W = PAPER_DOTS["80"];
const pixels = new Uint8ClampedArray(W * HEIGHT * 4);
for (let i = 0; i < pixels.length; i += 4) {
  const dark = (i >> 2) % 7 === 0;
  pixels[i] = pixels[i + 1] = pixels[i + 2] = dark ? 0 : 255;
  pixels[i + 3] = 255;
}

describe("40-line receipt, 80 mm", () => {
  bench("draw, rasterize and wrap in ESC/POS (whole receipt)", async () => {
    await buildReceipt(invoice, business, "80", { canvasHost: nodeCanvasHost, openDrawer: true });
  });

  bench("rasterize and wrap in ESC/POS (bytes only)", () => {
    const raster = rasterize(pixels, W, HEIGHT);
    appendRaster(new EscPosBuilder().init(), raster, HEIGHT).feed(4).cut().openDrawer().bytes();
  });
});

// Cost of turning a 40-line sale into the receipt printer's bytes, 80 mm paper.
// Run: cd web && npx vitest bench --run bench/escpos.bench.ts
// It ends by printing the whole receipt against its canvas drawing alone as a
// ratio of medians over interleaved runs (goal: within 1.5×); the groups'
// own figures follow the same steps one by one.
import { afterAll, bench, describe } from "vitest";
import { appendRaster, buildReceipt, EscPosBuilder, PAPER_DOTS, rasterize } from "@/devices-pos/receipt";
import { drawReceipt } from "@/devices-pos/receipt/receipt";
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

// Long enough runs, after a warm-up (fonts registered, glyphs cached), for a
// ratio that holds on a busy machine.
const RUN = { time: 4000, warmupTime: 1000, warmupIterations: 10 };

const drawOnly = async () => {
  const { ctx, width, height } = await drawReceipt(invoice, business, "80", nodeCanvasHost);
  ctx.getImageData(0, 0, width, height);
};
const wholeReceipt = async () => {
  await buildReceipt(invoice, business, "80", { canvasHost: nodeCanvasHost, openDrawer: true });
};

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

// Drawing and whole receipt taken in turns, so a busy moment of the machine
// falls on both alike.
afterAll(async () => {
  const draw: number[] = [];
  const whole: number[] = [];
  for (let i = 0; i < 5; i++) {
    await drawOnly();
    await wholeReceipt();
  }
  for (let i = 0; i < 60; i++) {
    let t = performance.now();
    await drawOnly();
    draw.push(performance.now() - t);
    t = performance.now();
    await wholeReceipt();
    whole.push(performance.now() - t);
  }
  const [d, w] = [median(draw), median(whole)];
  console.log(
    `40-line receipt, 80 mm, medians of 60 interleaved runs: drawing ${d.toFixed(1)} ms, ` +
      `whole receipt ${w.toFixed(1)} ms, ratio ${(w / d).toFixed(2)} (goal ≤ 1.5)`,
  );
}, 600_000);

describe("40-line receipt, 80 mm: whole receipt against its drawing", () => {
  // The canvas may defer its painting until the pixels are read, so the
  // drawing is measured up to and including the read-back of its pixels.
  bench("canvas drawing alone (rows drawn, pixels read back)", drawOnly, RUN);

  bench("draw, rasterize and wrap in ESC/POS (whole receipt)", wholeReceipt, RUN);
});

describe("40-line receipt, 80 mm: the steps after drawing", () => {
  bench("rasterize and wrap in ESC/POS (bytes only)", () => {
    const raster = rasterize(pixels, W, HEIGHT);
    appendRaster(new EscPosBuilder().init(), raster, HEIGHT).feed(4).cut().openDrawer().bytes();
  });

  bench("rasterize alone", () => {
    rasterize(pixels, W, HEIGHT);
  });
});

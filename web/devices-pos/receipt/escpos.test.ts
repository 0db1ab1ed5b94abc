// @vitest-environment node
import { describe, expect, it } from "vitest";
import { hex, parseRasters } from "./testBytes";
import { appendRaster, EscPosBuilder, MAX_RASTER_ROWS, PAPER_DOTS, rasterize, testPrintBytes } from "./escpos";

const ascii = (s: string) => hex(Array.from(s, (c) => c.charCodeAt(0)));

describe("EscPosBuilder", () => {
  it.each<[string, (b: EscPosBuilder) => EscPosBuilder, string]>([
    ["init", (b) => b.init(), "1B 40"],
    ["raw", (b) => b.raw(0x10, 0x04, 0x01), "10 04 01"],
    ["align left", (b) => b.align("left"), "1B 61 00"],
    ["align center", (b) => b.align("center"), "1B 61 01"],
    ["align right", (b) => b.align("right"), "1B 61 02"],
    ["align anything else", (b) => b.align("justify"), "1B 61 02"],
    ["text ASCII", (b) => b.text("Ab 1"), "41 62 20 31"],
    ["text Persian letters", (b) => b.text("سلام"), "3F 3F 3F 3F"],
    ["text outside the BMP", (b) => b.text("a😀b"), "61 3F 62"],
    ["text control characters", (b) => b.text("a\nb\t"), "61 0A 62 09"],
    ["text Latin-1", (b) => b.text("é\u007f"), "3F 7F"],
    ["newline", (b) => b.newline(), "0A"],
    ["newline 3", (b) => b.newline(3), "0A 0A 0A"],
    ["feed 4", (b) => b.feed(4), "1B 64 04"],
    ["feed 255", (b) => b.feed(255), "1B 64 FF"],
    ["feed 300", (b) => b.feed(300), "1B 64 FF"],
    ["partial cut", (b) => b.cut(), "1D 56 42 00"],
    ["full cut", (b) => b.cut(false), "1D 56 41 00"],
    ["drawer kick", (b) => b.openDrawer(), "1B 70 00 19 FA"],
    ["drawer kick connector 1", (b) => b.openDrawer(1), "1B 70 01 19 FA"],
    ["raster", (b) => b.raster([0xaa, 0x55], 1, 2), "1D 76 30 00 01 00 02 00 AA 55"],
    ["raster 16-bit sizes", (b) => b.raster([], 300, 0x1234), "1D 76 30 00 2C 01 34 12"],
  ])("%s", (_name, build, expected) => {
    expect(hex(build(new EscPosBuilder()).bytes())).toBe(expected);
  });

  it("chains in order and returns unsigned bytes", () => {
    const b = new EscPosBuilder().init().feed(1).cut();
    expect(b.chunks).toEqual([0x1b, 0x40, 0x1b, 0x64, 1, 0x1d, 0x56, 0x42, 0]);
    expect(b.bytes()).toBeInstanceOf(Uint8Array);
  });

  it("makes the test print as plain centred text", () => {
    expect(hex(testPrintBytes())).toBe(
      ["1B 40", "1B 61 01", ascii("KELVARO TEST PRINT"), "0A", ascii("1234567890"), "1B 64 04", "1D 56 42 00"].join(" "),
    );
  });
});

describe("rasterize", () => {
  const pixel = (r: number, g: number, b: number, a = 255) => [r, g, b, a];
  const one = (px: number[], threshold?: number) => rasterize(px, 1, 1, threshold).bits[0];

  it.each([
    ["opaque black", pixel(0, 0, 0), 0x80],
    ["white", pixel(255, 255, 255), 0],
    ["transparent black", pixel(0, 0, 0, 0), 0],
    ["barely visible black", pixel(0, 0, 0, 1), 0x80],
    ["grey of luminance exactly 160", pixel(160, 160, 160), 0],
    ["grey of luminance 159.9", [159.9, 159.9, 159.9, 255], 0x80],
    ["pure red (luminance 76.2)", pixel(255, 0, 0), 0x80],
    ["pure green (luminance 149.7)", pixel(0, 255, 0), 0x80],
    ["yellow (luminance 225.9)", pixel(255, 255, 0), 0],
  ])("%s", (_name, px, bit) => {
    expect(one(px)).toBe(bit);
  });

  it("honours a given threshold", () => {
    expect(one(pixel(200, 200, 200), 201)).toBe(0x80);
    expect(one(pixel(200, 200, 200), 200)).toBe(0);
  });

  it("packs the leftmost dot into the top bit and pads rows to whole bytes", () => {
    // 10 x 2: row 0 black at x = 0, 7, 8, 9; row 1 black at x = 1.
    const width = 10;
    const rgba = new Uint8ClampedArray(width * 2 * 4).fill(255);
    for (const [x, y] of [[0, 0], [7, 0], [8, 0], [9, 0], [1, 1]]) rgba.set([0, 0, 0, 255], 4 * (y * width + x));
    const { bits, widthBytes } = rasterize(rgba, width, 2);
    expect(widthBytes).toBe(2);
    expect(Array.from(bits)).toEqual([0x81, 0xc0, 0x40, 0x00]);
  });

  it("gives 48 and 72 bytes per row for the two papers", () => {
    expect(rasterize(new Uint8Array(PAPER_DOTS["58"] * 4), PAPER_DOTS["58"], 1).widthBytes).toBe(48);
    expect(rasterize(new Uint8Array(PAPER_DOTS["80"] * 4), PAPER_DOTS["80"], 1).widthBytes).toBe(72);
  });
});

describe("rasterize over canvas pixel bytes", () => {
  // Runs of one colour (the common case on a receipt) broken by single pixels
  // that differ only in one channel, in alpha, or sit on the threshold.
  function sample(width: number, height: number): number[] {
    const out: number[] = [];
    const colours = [
      [255, 255, 255, 255],
      [0, 0, 0, 255],
      [0, 0, 0, 0],
      [160, 160, 160, 255],
      [159, 160, 160, 255],
      [255, 0, 0, 255],
      [12, 200, 90, 7],
    ];
    let seed = 7;
    for (let i = 0; i < width * height; i++) {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      const colour = seed % 5 === 0 ? colours[(seed >> 8) % colours.length] : colours[Math.floor(i / 13) % 2 === 0 ? 0 : 1];
      out.push(...colour);
    }
    return out;
  }

  it.each([
    ["Uint8ClampedArray", (px: number[]) => Uint8ClampedArray.from(px)],
    ["Uint8Array", (px: number[]) => Uint8Array.from(px)],
    ["Uint8Array at an odd offset", (px: number[]) => {
      const buf = new Uint8Array(px.length + 1);
      buf.set(px, 1);
      return buf.subarray(1);
    }],
  ])("gives the same bits from a %s as from plain values", (_name, make) => {
    const [width, height] = [37, 23];
    const px = sample(width, height);
    for (const threshold of [160, 1, 256]) {
      expect(rasterize(make(px), width, height, threshold)).toEqual(rasterize(px, width, height, threshold));
    }
  });

  it("treats pixels missing from a short buffer as white", () => {
    const short = new Uint8ClampedArray(4).fill(0);
    short[3] = 255;
    expect(Array.from(rasterize(short, 2, 1).bits)).toEqual([0x80]);
  });
});

describe("EscPosBuilder buffer", () => {
  it("gives the same bytes whether sized up front or grown", () => {
    const bits = Uint8Array.from({ length: 72 * 300 }, (_v, i) => (i * 31) & 0xff);
    const build = (b: EscPosBuilder) => appendRaster(b.init(), { bits, widthBytes: 72 }, 300).feed(4).cut().openDrawer().bytes();
    const exact = 2 + 8 + bits.length + 3 + 4 + 5;
    const sized = build(new EscPosBuilder(exact));
    expect(sized).toEqual(build(new EscPosBuilder()));
    expect(sized.length).toBe(exact);
  });

  it("keeps earlier bytes when it grows and when bytes() is taken midway", () => {
    const b = new EscPosBuilder(1).init();
    const first = b.bytes();
    b.text("x".repeat(100)).newline(2);
    expect(hex(first)).toBe("1B 40");
    expect(b.bytes().length).toBe(104);
    expect(hex(b.bytes().subarray(0, 3))).toBe("1B 40 78");
  });
});

describe("appendRaster", () => {
  it.each([
    [1, [1]],
    [MAX_RASTER_ROWS, [2048]],
    [MAX_RASTER_ROWS + 1, [2048, 1]],
    [5000, [2048, 2048, 904]],
    [70000, [...Array<number>(34).fill(2048), 368]],
  ])("sends %i rows as commands of at most 2048 rows, bits in order", (height, heights) => {
    const widthBytes = height > 10000 ? 1 : 3;
    const bits = Uint8Array.from({ length: widthBytes * height }, (_v, i) => (i * 7 + (i >> 11)) & 0xff);
    const stream = appendRaster(new EscPosBuilder(), { bits, widthBytes }, height).bytes();
    const parsed = parseRasters(stream, widthBytes);
    expect(parsed.heights).toEqual(heights);
    expect(parsed.bits).toEqual(bits);
  });
});

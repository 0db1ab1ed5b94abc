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

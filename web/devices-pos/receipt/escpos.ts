/** ESC/POS command bytes and the one-bit raster of a drawn receipt. */

import type { PaperWidth } from "@/devices-pos/platform";

/** Printable width in dots by paper width. */
export const PAPER_DOTS: Readonly<Record<PaperWidth, number>> = Object.freeze({ "58": 384, "80": 576 });

/**
 * Most rows sent in one raster command. Thermal printers garble a single
 * image past a few thousand rows, so a taller receipt goes out as several
 * raster commands printed one under the other.
 */
export const MAX_RASTER_ROWS = 2048;

export class EscPosBuilder {
  readonly chunks: number[] = [];

  /** ESC @: initialise. */
  init(): this {
    this.chunks.push(0x1b, 0x40);
    return this;
  }

  raw(...values: number[]): this {
    for (const v of values) this.chunks.push(v);
    return this;
  }

  /** ESC a n: 0 left, 1 center, 2 anything else (right). */
  align(a: string): this {
    this.chunks.push(0x1b, 0x61, a === "left" ? 0 : a === "center" ? 1 : 2);
    return this;
  }

  /** One byte per code point: the code below 128, otherwise "?". */
  text(s: string): this {
    for (const ch of s) {
      const code = ch.codePointAt(0)!;
      this.chunks.push(code < 128 ? code : 0x3f);
    }
    return this;
  }

  newline(n = 1): this {
    for (let i = 0; i < n; i++) this.chunks.push(0x0a);
    return this;
  }

  /** ESC d m: print and feed m lines, at most 255. */
  feed(n: number): this {
    this.chunks.push(0x1b, 0x64, Math.min(n, 255));
    return this;
  }

  /** GS V: partial cut (default) or full cut. */
  cut(partial = true): this {
    this.chunks.push(0x1d, 0x56, partial ? 0x42 : 0x41, 0x00);
    return this;
  }

  /** ESC p m 25 250: pulse drawer connector m. */
  openDrawer(m = 0): this {
    this.chunks.push(0x1b, 0x70, m, 0x19, 0xfa);
    return this;
  }

  /** GS v 0, normal density: width in bytes and height in rows, low byte first, then the bits. */
  raster(bits: ArrayLike<number>, widthBytes: number, height: number): this {
    this.chunks.push(0x1d, 0x76, 0x30, 0x00, widthBytes & 0xff, (widthBytes >> 8) & 0xff, height & 0xff, (height >> 8) & 0xff);
    const out = this.chunks;
    for (let i = 0; i < bits.length; i++) out.push(bits[i]);
    return this;
  }

  bytes(): Uint8Array {
    return Uint8Array.from(this.chunks);
  }
}

export interface Raster {
  bits: Uint8Array;
  widthBytes: number;
}

/**
 * RGBA pixels to a one-bit raster, most significant bit leftmost, 1 black.
 * A pixel is black when it is not transparent and its luminance is below the threshold.
 */
export function rasterize(rgba: ArrayLike<number>, width: number, height: number, threshold = 160): Raster {
  const widthBytes = Math.ceil(width / 8);
  const bits = new Uint8Array(widthBytes * height);
  for (let y = 0; y < height; y++) {
    const rowPixel = y * width;
    const rowByte = y * widthBytes;
    for (let x = 0; x < width; x++) {
      const p = 4 * (rowPixel + x);
      if (rgba[p + 3] > 0 && 0.299 * rgba[p] + 0.587 * rgba[p + 1] + 0.114 * rgba[p + 2] < threshold) {
        bits[rowByte + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
  }
  return { bits, widthBytes };
}

/**
 * Appends the raster as commands of at most MAX_RASTER_ROWS rows each, in
 * order, so an image of any height prints whole.
 */
export function appendRaster(builder: EscPosBuilder, raster: Raster, height: number): EscPosBuilder {
  const { bits, widthBytes } = raster;
  for (let top = 0; top < height; top += MAX_RASTER_ROWS) {
    const rows = Math.min(MAX_RASTER_ROWS, height - top);
    builder.raster(bits.subarray(top * widthBytes, (top + rows) * widthBytes), widthBytes, rows);
  }
  return builder;
}

/** The hardware card's test print: plain text in the printer's own font, centred. */
export function testPrintBytes(): Uint8Array {
  return new EscPosBuilder()
    .init()
    .align("center")
    .text("KELVARO TEST PRINT")
    .newline()
    .text("1234567890")
    .feed(4)
    .cut()
    .bytes();
}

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

/**
 * Builds an ESC/POS byte stream. The bytes are written into one growing
 * Uint8Array: a receipt's raster is a few hundred kilobytes, copied in with a
 * single `set` rather than value by value. A builder made for a known size
 * (`new EscPosBuilder(size)`) never grows.
 */
export class EscPosBuilder {
  private buf: Uint8Array;
  private length = 0;

  /** `capacity`: the bytes expected, when known; the buffer grows past it if needed. */
  constructor(capacity = 64) {
    this.buf = new Uint8Array(Math.max(16, capacity));
  }

  /** Everything appended so far, as plain byte values. */
  get chunks(): number[] {
    return Array.from(this.buf.subarray(0, this.length));
  }

  /** Makes room for `n` more bytes and returns the offset to write them at. */
  private reserve(n: number): number {
    const at = this.length;
    const need = at + n;
    if (need > this.buf.length) {
      const grown = new Uint8Array(Math.max(need, this.buf.length * 2));
      grown.set(this.buf.subarray(0, at));
      this.buf = grown;
    }
    this.length = need;
    return at;
  }

  private putAll(values: ArrayLike<number>): this {
    const at = this.reserve(values.length); // may replace the buffer: take the offset first
    this.buf.set(values, at);
    return this;
  }

  private put(...values: number[]): this {
    return this.putAll(values);
  }

  /** ESC @: initialise. */
  init(): this {
    return this.put(0x1b, 0x40);
  }

  raw(...values: number[]): this {
    return this.putAll(values);
  }

  /** ESC a n: 0 left, 1 center, 2 anything else (right). */
  align(a: string): this {
    return this.put(0x1b, 0x61, a === "left" ? 0 : a === "center" ? 1 : 2);
  }

  /** One byte per code point: the code below 128, otherwise "?". */
  text(s: string): this {
    const codes: number[] = [];
    for (const ch of s) {
      const code = ch.codePointAt(0)!;
      codes.push(code < 128 ? code : 0x3f);
    }
    return this.putAll(codes);
  }

  newline(n = 1): this {
    const at = this.reserve(n > 0 ? Math.ceil(n) : 0);
    this.buf.fill(0x0a, at, this.length);
    return this;
  }

  /** ESC d m: print and feed m lines, at most 255. */
  feed(n: number): this {
    return this.put(0x1b, 0x64, Math.min(n, 255));
  }

  /** GS V: partial cut (default) or full cut. */
  cut(partial = true): this {
    return this.put(0x1d, 0x56, partial ? 0x42 : 0x41, 0x00);
  }

  /** ESC p m 25 250: pulse drawer connector m. */
  openDrawer(m = 0): this {
    return this.put(0x1b, 0x70, m, 0x19, 0xfa);
  }

  /** GS v 0, normal density: width in bytes and height in rows, low byte first, then the bits. */
  raster(bits: ArrayLike<number>, widthBytes: number, height: number): this {
    this.put(0x1d, 0x76, 0x30, 0x00, widthBytes & 0xff, (widthBytes >> 8) & 0xff, height & 0xff, (height >> 8) & 0xff);
    return this.putAll(bits);
  }

  /** Everything appended so far, as unsigned bytes (a copy: the builder may go on). */
  bytes(): Uint8Array {
    return this.buf.slice(0, this.length);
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
  if (rgba instanceof Uint8ClampedArray || rgba instanceof Uint8Array) {
    if (rgba.byteOffset % 4 === 0 && rgba.length >= 4 * width * height) {
      rasterizePixels(rgba, width, height, threshold, bits, widthBytes);
      return { bits, widthBytes };
    }
  }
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
 * The same rule over a canvas's own pixel bytes, read four at a time: a drawn
 * receipt is mostly long runs of one colour, so a pixel equal to the one
 * before it takes that pixel's answer instead of being weighed again.
 */
function rasterizePixels(
  rgba: Uint8ClampedArray | Uint8Array,
  width: number,
  height: number,
  threshold: number,
  bits: Uint8Array,
  widthBytes: number,
): void {
  const words = new Uint32Array(rgba.buffer, rgba.byteOffset, width * height);
  let last = 0;
  let lastBlack = false;
  let known = false;
  for (let y = 0; y < height; y++) {
    const rowPixel = y * width;
    const rowByte = y * widthBytes;
    for (let x = 0; x < width; x++) {
      const word = words[rowPixel + x];
      if (!known || word !== last) {
        const p = 4 * (rowPixel + x);
        lastBlack = rgba[p + 3] > 0 && 0.299 * rgba[p] + 0.587 * rgba[p + 1] + 0.114 * rgba[p + 2] < threshold;
        last = word;
        known = true;
      }
      if (lastBlack) bits[rowByte + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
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

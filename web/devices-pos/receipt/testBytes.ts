/** Byte helpers for the receipt tests. */
import { expect } from "vitest";

export const hex = (bytes: ArrayLike<number>): string =>
  Array.from(bytes, (b) => b.toString(16).padStart(2, "0").toUpperCase()).join(" ");

/** Splits a stream of raster commands back into (height, bits) pairs. */
export function parseRasters(bytes: Uint8Array, widthBytes: number): { heights: number[]; bits: Uint8Array } {
  const heights: number[] = [];
  const parts: number[] = [];
  let at = 0;
  while (at < bytes.length) {
    expect(hex(bytes.subarray(at, at + 4))).toBe("1D 76 30 00");
    expect(bytes[at + 4] | (bytes[at + 5] << 8)).toBe(widthBytes);
    const height = bytes[at + 6] | (bytes[at + 7] << 8);
    heights.push(height);
    at += 8;
    parts.push(at, at + widthBytes * height);
    at += widthBytes * height;
  }
  const bits = new Uint8Array(parts.reduce((n, _v, i) => (i % 2 ? n + parts[i] - parts[i - 1] : n), 0));
  let o = 0;
  for (let i = 0; i < parts.length; i += 2) {
    bits.set(bytes.subarray(parts[i], parts[i + 1]), o);
    o += parts[i + 1] - parts[i];
  }
  return { heights, bits };
}


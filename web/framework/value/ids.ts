import { toLatinDigits } from "./digits";

/** A 36-character lower-case time-ordered UUID (version 7). */
export type UuidV7 = string;

/** Whether the text is a valid 10-digit national identification number. */
export function isValidNationalId(text: string): boolean {
  const s = toLatinDigits(String(text ?? "")).replace(/[\s-]/g, "");
  if (!/^\d{10}$/.test(s) || /^(\d)\1{9}$/.test(s)) return false;
  let sum = 0;
  for (let i = 0; i < 9; i++) sum += Number(s[i]) * (10 - i);
  const r = sum % 11;
  const check = Number(s[9]);
  return r < 2 ? check === r : check === 11 - r;
}

/** A new version-7 UUID carrying `ms` (default now) in its first 48 bits. */
export function uuidv7(ms: number = Date.now()): UuidV7 {
  const b = new Uint8Array(16);
  globalThis.crypto.getRandomValues(b);
  let t = BigInt(Math.floor(ms)) & 0xffffffffffffn;
  for (let i = 5; i >= 0; i--) {
    b[i] = Number(t & 0xffn);
    t >>= 8n;
  }
  b[6] = (b[6] & 0x0f) | 0x70;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = Array.from(b, (x) => x.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

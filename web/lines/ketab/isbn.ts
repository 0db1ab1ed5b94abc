import { readPercent, toLatinDigits } from "@/framework/value";

/** The check digit of the first twelve digits of an ISBN-13. */
export function isbn13CheckDigit(twelve: string): number {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(twelve[i]) * (i % 2 === 0 ? 1 : 3);
  return (10 - (sum % 10)) % 10;
}

/**
 * The 13 digits of a scanned or typed ISBN (an ISBN-10 is carried over to
 * "978"), or null when the text is no valid ISBN.
 */
export function normalizeIsbn(text: string): string | null {
  const t = toLatinDigits(text)
    .toUpperCase()
    .replace(/[\s\-\u2010\u2013]/g, "")
    .replace(/^ISBN:?/, "");
  if (t.length === 10) {
    if (!/^\d{9}[\dX]$/.test(t)) return null;
    let sum = 0;
    for (let i = 0; i < 10; i++) sum += (t[i] === "X" ? 10 : Number(t[i])) * (10 - i);
    if (sum % 11 !== 0) return null;
    const twelve = "978" + t.slice(0, 9);
    return twelve + isbn13CheckDigit(twelve);
  }
  if (!/^(978|979)\d{10}$/.test(t)) return null;
  return Number(t[12]) === isbn13CheckDigit(t.slice(0, 12)) ? t : null;
}

const GROUPS = new Set(["600", "622", "964"]);

/** A 13-digit ISBN with its parts joined by "-" (9786001191701 → 978-600-119170-1). */
export function formatIsbn(isbn: string): string {
  if (!/^\d{13}$/.test(isbn)) return isbn;
  const group = isbn.slice(3, 6);
  if (GROUPS.has(group)) return [isbn.slice(0, 3), group, isbn.slice(6, 12), isbn[12]].join("-");
  return [isbn.slice(0, 3), isbn.slice(3, 12), isbn[12]].join("-");
}

export const COVER_REFUSED = "قیمت پشت جلد باید مثبت باشد";
export const DISCOUNT_REFUSED = "تخفیف ناشر نامعتبر است";

/** What a book costs the shop: the cover price less the publisher's discount, truncated (the net rounded up). */
export function publisherNetPrice(cover: bigint, discountBp: number): bigint {
  if (cover <= 0n) throw new Error(COVER_REFUSED);
  if (!Number.isInteger(discountBp) || discountBp < 0 || discountBp >= 10000) throw new Error(DISCOUNT_REFUSED);
  return cover - (cover * BigInt(discountBp)) / 10000n;
}

/** The publisher's discount as typed, in basis points (empty 0); null when its box refuses the text. */
export function discountBpOf(text: string): number | null {
  const read = readPercent(text);
  return read.ok ? read.bp : null;
}

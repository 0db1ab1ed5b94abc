import type { ProductConfig } from "./schema";

// What the pages read of an edition when they load, kept apart from the
// configuration checker (and its schema library) so that they do not load it.

/** Reverse-domain prefix every Android application id of the product carries. */
export const ANDROID_ID_PREFIX = "ir.kelvaro";

/** A noun an edition may rename; any text is accepted as a key. */
export type TermKey = string;

export const DEFAULT_TERMS: Readonly<Record<string, string>> = {
  item: "کالا",
  items: "کالاها",
  person: "شخص",
  customer: "مشتری",
  supplier: "تأمین‌کننده",
  invoice: "فاکتور",
  sale: "فروش",
  purchase: "خرید",
  warehouse: "انبار",
  cashbox: "صندوق",
};

const hasOwn = (map: object, key: string) => Object.prototype.hasOwnProperty.call(map, key);

/** The configuration's word for a noun, else the default word, else the key itself. */
export function term(config: Pick<ProductConfig, "terminology">, key: TermKey): string {
  if (hasOwn(config.terminology, key)) return config.terminology[key];
  return hasOwn(DEFAULT_TERMS, key) ? DEFAULT_TERMS[key] : key;
}

/**
 * From a scanned or typed code to an item: the service's barcode lookup, the
 * offline store when the service cannot be reached, a weighed-goods label,
 * then the item search.
 */

import { toLatinDigits } from "@/framework/value";
import { isOfflineError } from "@/devices-pos/offline";
import type { PosItem } from "./cart";

export const NOT_FOUND = "کالا یافت نشد";
export const SEVERAL_FOUND = "چند کالا یافت شد؛ از جستجو انتخاب کنید";
export const NOT_FOUND_OFFLINE = "کالا در داده آفلاین یافت نشد";

export type ScanOutcome =
  /** Add the item in `unitId` ("" = main unit); a weighed label brings its quantity. */
  | { kind: "add"; item: PosItem; unitId: string; qty?: string }
  | { kind: "error"; message: string };

/** Where the scan chain asks; the page wires the service and the offline store. */
export interface ScanSources {
  /** GET /items/barcode/{code}. */
  barcode(code: string): Promise<{ item: PosItem; unitId?: string | null }>;
  /** The offline store's lookup, or null when this device has none. */
  offline(): Promise<{ itemByBarcode(code: string): Promise<{ item: PosItem; unitId: string | null } | null> } | null>;
  /** Completes an offline record with the members of a full item. */
  complete?(item: PosItem): PosItem;
  /** Whether weighed goods (archetype "B") are enabled. */
  weighed: boolean;
  /** GET /x/weighted/scan/{code}. */
  weighedLabel(code: string): Promise<{ item: PosItem; qty: string | number }>;
  /** The item search (`lookupItems`). */
  search(text: string): Promise<readonly PosItem[]>;
}

/** A weighed-goods label: 13 digits beginning with "2" (Persian and Arabic digits folded). */
export function isWeighedLabel(code: string): boolean {
  return /^2\d{12}$/.test(toLatinDigits(code));
}

/** Resolves a code (already trimmed and not empty) to what the cart should do. */
export async function resolveScan(code: string, sources: ScanSources): Promise<ScanOutcome> {
  try {
    const found = await sources.barcode(code);
    return { kind: "add", item: found.item, unitId: found.unitId ?? "" };
  } catch (error) {
    if (isOfflineError(error)) {
      const store = await sources.offline();
      const hit = store ? await store.itemByBarcode(code) : null;
      if (!hit) return { kind: "error", message: NOT_FOUND_OFFLINE };
      const item = sources.complete ? sources.complete(hit.item) : hit.item;
      return { kind: "add", item, unitId: hit.unitId ?? "" };
    }
    // Refused, or answered in a form that does not read (no item): the lookup
    // failed, and the weighed label and the search below decide.
  }
  if (sources.weighed && isWeighedLabel(code)) {
    try {
      const label = await sources.weighedLabel(code);
      return { kind: "add", item: label.item, unitId: "", qty: String(label.qty) };
    } catch {
      // Not a label the service knows: the search below decides.
    }
  }
  const results = await sources.search(code);
  if (results.length === 1) return { kind: "add", item: results[0], unitId: "" };
  return { kind: "error", message: results.length > 1 ? SEVERAL_FOUND : NOT_FOUND };
}

/**
 * From a scanned or typed code to an item: the service's barcode lookup, the
 * offline store when the service cannot be reached, a weighed-goods label,
 * then the item search. While the service is known to be down, the offline
 * store is asked first and the service only for what the store lacks.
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
  /**
   * The service is known to be down (the session runs on its kept context):
   * the offline store answers first, so a scan does not wait on a request
   * that cannot be answered.
   */
  storeFirst?: boolean;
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
  const fromStore = async (): Promise<ScanOutcome | null> => {
    const store = await sources.offline();
    const hit = store ? await store.itemByBarcode(code) : null;
    if (!hit) return null;
    const item = sources.complete ? sources.complete(hit.item) : hit.item;
    return { kind: "add", item, unitId: hit.unitId ?? "" };
  };
  // Known down: the store first; what it lacks goes the usual way, in case the service is back.
  let storeAsked = false;
  if (sources.storeFirst) {
    // A store that fails here is asked again below, where its failure is reported.
    const kept = await fromStore().catch(() => undefined);
    if (kept) return kept;
    storeAsked = kept === null;
  }
  try {
    const found = await sources.barcode(code);
    return { kind: "add", item: found.item, unitId: found.unitId ?? "" };
  } catch (error) {
    if (isOfflineError(error)) {
      const kept = storeAsked ? null : await fromStore();
      return kept ?? { kind: "error", message: NOT_FOUND_OFFLINE };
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

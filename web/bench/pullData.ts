// The pull the offline-store benchmarks apply: 20,000 items (one barcode
// each, every tenth inactive), 2,000 persons and one stock row per item.
import type { PullResponse } from "@/devices-pos/offline";

export const ITEMS = 20_000;
export const PERSONS = 2_000;

export const barcodeOf = (i: number) => `626${String(i).padStart(9, "0")}`;

export function bigPull(cursor = "bench"): PullResponse {
  const items = Array.from({ length: ITEMS }, (_, i) => ({
    id: `item-${i}`,
    code: `K${i}`,
    name: `کالای شماره ${i}`,
    isActive: i % 10 !== 0,
    searchKey: `کالای شماره ${i} k${i}`,
    salePrice: String(10_000 + i),
    barcodes: [{ barcode: barcodeOf(i), unitId: i % 3 === 0 ? "carton" : null }],
    units: [{ id: "u", factor: "1" }],
    trackInventory: true,
    vatRateBp: 1000,
  }));
  const persons = Array.from({ length: PERSONS }, (_, i) => ({
    id: `person-${i}`,
    displayName: `مشتری ${i}`,
    mobile: `0912${String(i).padStart(7, "0")}`,
    isActive: true,
    searchKey: `مشتری ${i}`,
  }));
  const stock = items.map((item) => ({ itemId: item.id, warehouseId: "w1", qty: "5000", reserved: "0" }));
  return { full: true, items, persons, stock, settings: { pos: {} }, cursor };
}

/** An active item's barcode, spread over the whole range. */
export function activeBarcode(n: number): string {
  const i = 1 + ((n * 7919) % (ITEMS - 1));
  return barcodeOf(i % 10 === 0 ? i + 1 : i);
}

// From a scan to the cart row while the service cannot be reached, with
// 20,000 items in the offline store (fake-indexeddb under jsdom):
//   cd web && npx vitest bench --run bench/pos-scan.bench.ts
// The chain's own cost is the difference between the two figures: the bare
// barcode-index lookup, and the whole path (the failed service call, the
// offline lookup, completing the record, adding it to a cart of 30 rows).
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { bench, describe } from "vitest";
import { ApiError } from "@/frame/api";
import { OfflineStore, withItemDefaults, type PullResponse } from "@/devices-pos/offline";
import { addToCart, resolveScan, type PosCartLine, type PosItem, type ScanSources } from "@/devices-pos/pos";

const ITEMS = 20_000;
const CART_ROWS = 30;

const barcodeOf = (i: number) => `626${String(i).padStart(9, "0")}`;

function bigPull(): PullResponse {
  const items = Array.from({ length: ITEMS }, (_, i) => ({
    id: `item-${i}`,
    code: `K${i}`,
    name: `کالای شماره ${i}`,
    isActive: true,
    searchKey: `کالای شماره ${i} k${i}`,
    salePrice: String(10_000 + i),
    barcodes: [{ barcode: barcodeOf(i), unitId: i % 3 === 0 ? "box" : null }],
    units: [{ unitId: "box", factor: "12" }],
    trackInventory: true,
    tracking: i % 50 === 0 ? "serial" : "none",
    vatRateBp: 1000,
  }));
  return { full: true, items, persons: [], stock: [], settings: {}, cursor: "bench" };
}

const unreachable = new ApiError(0, "NETWORK", "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.", null);

describe(`scan to cart row, offline, ${ITEMS} items`, async () => {
  const store = await OfflineStore.open("kelvaro-bench-pos", new IDBFactory());
  await store.applyPull(bigPull());
  const sources: ScanSources = {
    barcode: () => Promise.reject(unreachable),
    offline: async () => store as unknown as Awaited<ReturnType<ScanSources["offline"]>>,
    complete: (item) => withItemDefaults(item) as unknown as PosItem,
    weighed: false,
    weighedLabel: () => Promise.reject(new Error("unused")),
    search: async () => [],
  };
  let cart: PosCartLine[] = [];
  for (let i = 0; i < CART_ROWS; i++) cart = addToCart(cart, { id: `c${i}`, name: `c${i}`, salePrice: "1000" });
  let n = 0;
  const next = () => barcodeOf((n++ * 7919) % ITEMS);

  bench("barcode index lookup alone", async () => {
    await store.itemByBarcode(next());
  });

  bench("scan chain + cart update", async () => {
    const outcome = await resolveScan(next(), sources);
    if (outcome.kind !== "add") throw new Error(outcome.message);
    addToCart(cart, outcome.item, outcome.unitId, outcome.qty);
  });
});

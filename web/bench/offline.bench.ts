// Offline store hot paths on fake-indexeddb under jsdom:
//   cd web && npx vitest bench --run bench/offline.bench.ts
// Figures are relative: compare runs on the same machine, and the lookup
// against the pull (a lookup must stay thousands of times cheaper).
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { bench, describe } from "vitest";
import { OfflineStore } from "@/devices-pos/offline";
import type { PullResponse } from "@/devices-pos/offline";

const ITEMS = 20_000;
const PERSONS = 2_000;

function bigPull(): PullResponse {
  const items = Array.from({ length: ITEMS }, (_, i) => ({
    id: `item-${i}`,
    code: `K${i}`,
    name: `کالای شماره ${i}`,
    isActive: i % 10 !== 0,
    searchKey: `کالای شماره ${i} k${i}`,
    salePrice: String(10_000 + i),
    barcodes: [{ barcode: `626${String(i).padStart(9, "0")}`, unitId: i % 3 === 0 ? "carton" : null }],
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
  return { full: true, items, persons, stock, settings: { pos: {} }, cursor: "bench" };
}

const response = bigPull();
let dbCount = 0;

describe("applyPull", () => {
  bench(
    `${ITEMS} items + ${PERSONS} persons + ${ITEMS} stock rows, one transaction`,
    async () => {
      const store = await OfflineStore.open(`kelvaro-bench-${dbCount++}`, new IDBFactory());
      await store.applyPull(response);
      store.close();
    },
    { iterations: 3, time: 0, warmupIterations: 0 },
  );
});

describe("itemByBarcode", async () => {
  const store = await OfflineStore.open("kelvaro-bench-lookup", new IDBFactory());
  await store.applyPull(response);
  let n = 0;

  bench("hit in the barcode index", async () => {
    const i = 1 + ((n++ * 7919) % (ITEMS - 1));
    await store.itemByBarcode(`626${String(i % 10 === 0 ? i + 1 : i).padStart(9, "0")}`);
  });

  bench("miss, falling back to the code index", async () => {
    await store.itemByBarcode(`K${1 + ((n++ * 7919) % (ITEMS - 1))}`);
  });

  bench("unknown code", async () => {
    await store.itemByBarcode("0000000000000");
  });
});

// Offline store hot paths on fake-indexeddb under jsdom, a cross-check of the
// real-engine figures of bench/engines/offline-engines.mjs:
//   cd web && npx vitest bench --run bench/offline.bench.ts
// Figures are relative: compare runs on the same machine, and the lookup
// against the pull (a lookup must stay thousands of times cheaper).
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { bench, describe } from "vitest";
import { OfflineStore } from "@/devices-pos/offline";
import { activeBarcode, bigPull, ITEMS, PERSONS } from "./pullData";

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
    await store.itemByBarcode(activeBarcode(n++));
  });

  bench("miss, falling back to the code index", async () => {
    await store.itemByBarcode(`K${1 + ((n++ * 7919) % (ITEMS - 1))}`);
  });

  bench("unknown code", async () => {
    await store.itemByBarcode("0000000000000");
  });
});

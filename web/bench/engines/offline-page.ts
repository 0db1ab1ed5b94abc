// In-page half of the real-engine offline benchmark (bundled by
// offline-engines.mjs): applies the benchmark pull to the page's own
// IndexedDB and times it and the barcode lookups with performance.now().
import { OfflineStore } from "@/devices-pos/offline/db";
import { activeBarcode, bigPull, ITEMS, PERSONS } from "../pullData";

interface Figures {
  pullMs: number[];
  lookupMs: number;
  lookupColdMs: number;
  missMs: number;
}

async function run(runs: number, lookups: number): Promise<Figures> {
  const response = bigPull();
  const pullMs: number[] = [];
  for (let r = 0; r < runs; r++) {
    const store = await OfflineStore.open(`kelvaro-bench-${Date.now()}-${r}`);
    const t0 = performance.now();
    await store.applyPull(response);
    pullMs.push(performance.now() - t0);
    store.close();
  }
  const store = await OfflineStore.open(`kelvaro-bench-${Date.now()}-lookup`);
  await store.applyPull(response);
  store.close();
  // A fresh handle, as after a reload: the first lookup pays for what the store loads.
  const reopened = await OfflineStore.open(storeName(store));
  let t0 = performance.now();
  const first = await reopened.itemByBarcode(activeBarcode(0));
  const lookupColdMs = performance.now() - t0;
  if (!first) throw new Error("lookup missed");
  t0 = performance.now();
  for (let n = 1; n <= lookups; n++) {
    if (!(await reopened.itemByBarcode(activeBarcode(n)))) throw new Error("lookup missed");
  }
  const lookupMs = (performance.now() - t0) / lookups;
  t0 = performance.now();
  for (let n = 1; n <= lookups; n++) await reopened.itemByBarcode(`0${n}`);
  const missMs = (performance.now() - t0) / lookups;
  reopened.close();
  return { pullMs, lookupMs, lookupColdMs, missMs };
}

function storeName(store: OfflineStore): string {
  return store.db.name;
}

declare global {
  interface Window {
    offlineBench: { run: typeof run; items: number; persons: number };
  }
}
window.offlineBench = { run, items: ITEMS, persons: PERSONS };

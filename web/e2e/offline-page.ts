// In-page half of the offline-store browser tests: the store and pulls of a
// known generation, bundled by offline-store.test.ts.
import { OfflineStore } from "@/devices-pos/offline/db";
import type { PullResponse } from "@/devices-pos/offline/types";

export const DB = "kelvaro-e2e-offline";

/** A full pull whose every row carries `tag`: items, persons and stock of one generation. */
function makePull(tag: string, items: number, broken = false): PullResponse {
  const rows = Array.from({ length: items }, (_, i) => ({
    id: `item-${i}`,
    code: `${tag}-K${i}`,
    name: `${tag} کالای ${i}`,
    isActive: true,
    searchKey: `${tag} ${i}`,
    barcodes: [{ barcode: `${tag}-${i}`, unitId: null }],
  }));
  if (broken) rows.push({ code: "no id" } as unknown as (typeof rows)[number]);
  return {
    full: true,
    items: rows,
    persons: Array.from({ length: items / 10 }, (_, i) => ({ id: `p-${i}`, searchKey: `${tag} ${i}`, isActive: true })),
    stock: rows.filter((r) => r.id).map((r) => ({ itemId: r.id, warehouseId: "w1", qty: tag.length.toString(), reserved: "0", tag })),
    settings: { tag },
    cursor: tag,
  };
}

/** What a handle opened now finds: the generations its rows carry and how many rows of each kind. */
async function inspect() {
  const store = await OfflineStore.open(DB);
  try {
    const items = await store.scan<{ name: string }>("items", () => true, 1e9);
    const persons = await store.scan<{ searchKey: string }>("persons", () => true, 1e9);
    const stock = await store.scan<{ tag: string }>("stock", () => true, 1e9);
    const tags = new Set([
      ...items.map((r) => r.name.split(" ")[0]),
      ...persons.map((r) => r.searchKey.split(" ")[0]),
      ...stock.map((r) => r.tag),
      String((await store.settings()).tag),
    ]);
    const last = items.length - 1;
    const probe = last >= 0 ? await store.itemByBarcode(`${items[0].name.split(" ")[0]}-${last}`) : null;
    return { tags: [...tags].sort(), items: items.length, persons: persons.length, stock: stock.length, probe: probe?.item.id ?? null };
  } finally {
    store.close();
  }
}

async function pull(tag: string, items: number, broken = false): Promise<string> {
  const store = await OfflineStore.open(DB);
  try {
    await store.applyPull(makePull(tag, items, broken));
    return "applied";
  } catch (error) {
    return `failed: ${(error as Error)?.name}`;
  } finally {
    store.close();
  }
}

/** Starts a pull and reloads the page as soon as every write of it has been issued. */
async function pullThenReload(tag: string, items: number): Promise<void> {
  const store = await OfflineStore.open(DB);
  void store.applyPull(makePull(tag, items));
  location.reload();
}

declare global {
  interface Window {
    offlineTest: { inspect: typeof inspect; pull: typeof pull; pullThenReload: typeof pullThenReload };
  }
}
window.offlineTest = { inspect, pull, pullThenReload };

// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { watchTransactions } from "@/test";
import { DB_VERSION, OfflineStore } from "./db";
import { withItemDefaults } from "./items";
import type { OfflineOp, PullResponse, PulledItem } from "./types";

let store: OfflineStore;
let factory: IDBFactory;

beforeEach(async () => {
  factory = new IDBFactory();
  store = await OfflineStore.open("kelvaro-biz", factory);
});
afterEach(() => store.close());

const item = (id: string, over: Partial<PulledItem> = {}): PulledItem => ({
  id,
  code: `C-${id}`,
  isActive: true,
  searchKey: `item ${id}`,
  barcodes: [],
  ...over,
});

const pull = (over: Partial<PullResponse> = {}): PullResponse => ({
  full: false,
  items: [],
  persons: [],
  stock: [],
  settings: {},
  cursor: "c1",
  ...over,
});

describe("applyPull", () => {
  it("adds barcode lists and keeps records a partial pull does not mention", async () => {
    await store.applyPull(pull({ items: [item("a", { barcodes: [{ barcode: "111", unitId: "u1" }, { barcode: "222" }] })] }));
    await store.applyPull(pull({ items: [item("b")], persons: [{ id: "p1", isActive: true, searchKey: "ali" }] }));
    const items = await store.scan<{ id: string; barcodeList: string[] }>("items", () => true, 10);
    expect(items.map((i) => [i.id, i.barcodeList])).toEqual([
      ["a", ["111", "222"]],
      ["b", []],
    ]);
    expect(await store.scan("persons", () => true, 10)).toHaveLength(1);
  });

  it("empties items, persons and stock on a full pull with empty lists", async () => {
    await store.applyPull(
      pull({
        items: [item("a")],
        persons: [{ id: "p1" }],
        stock: [{ itemId: "a", warehouseId: "w1", qty: "5000", reserved: "0" }],
      }),
    );
    await store.applyPull(pull({ full: true }));
    for (const name of ["items", "persons", "stock"] as const) expect(await store.scan(name, () => true, 10)).toEqual([]);
  });

  it("drops the local adjustment row of an item whose stock the service reports", async () => {
    await store.applyPull(pull({ items: [item("a"), item("b")] }));
    // Two units with a factor of 12 sold offline.
    await store.adjustStock("a", "", -24000n);
    await store.adjustStock("b", "", -1000n);
    expect(await store.stock("a")).toBe(-24000n);

    await store.applyPull(pull({ stock: [{ itemId: "a", warehouseId: "w1", qty: "50000", reserved: "0" }] }));
    expect(await store.stock("a")).toBe(50000n);
    expect(await store.stock("a", "")).toBe(0n);
    // b's stock was not reported: its adjustment stays.
    expect(await store.stock("b")).toBe(-1000n);
  });

  it("writes nothing when one record cannot be stored", async () => {
    await store.applyPull(pull({ items: [item("a")] }));
    const broken = pull({ full: true, items: [item("b"), { code: "no-id" } as unknown as PulledItem], settings: { x: 1 } });
    await expect(store.applyPull(broken)).rejects.toBeTruthy();
    expect((await store.scan<{ id: string }>("items", () => true, 10)).map((i) => i.id)).toEqual(["a"]);
    expect(await store.settings()).toEqual({});
  });

  it("keeps the settings of the last pull", async () => {
    expect(await store.settings()).toEqual({});
    await store.applyPull(pull({ settings: { pos: { roundStep: "1000" } } }));
    expect(await store.settings()).toEqual({ pos: { roundStep: "1000" } });
    expect(await store.getMeta("settings")).toBe('{"pos":{"roundStep":"1000"}}');
  });
});

describe.each([
  ["the lookup kept in the database", false],
  ["the in-memory index", true],
])("itemByBarcode on %s", (_way, inMemory) => {
  beforeEach(async () => {
    await store.applyPull(
      pull({
        items: [
          item("box", { barcodes: [{ barcode: "6260001", unitId: "carton" }, { barcode: "6260002" }] }),
          item("old", { isActive: false, barcodes: [{ barcode: "777" }] }),
          item("new", { code: "777" }),
          item("gone", { isActive: false, code: "888" }),
        ],
      }),
    );
    // Reading the items for a search builds the in-memory index.
    if (inMemory) await store.searchItems("");
  });

  it.each([
    ["a barcode with a unit", "6260001", "box", "carton"],
    ["a barcode without a unit", "6260002", "box", null],
    ["Persian digits and spaces", " ۶۲۶۰۰۰۱ ", "box", "carton"],
    ["an inactive barcode owner, falling back to an active code", "777", "new", null],
  ])("finds %s", async (_case, code, id, unitId) => {
    const found = await store.itemByBarcode(code);
    expect(found?.item.id).toBe(id);
    expect(found?.unitId).toBe(unitId);
  });

  it.each([["888"], ["999"], [""]])("never returns inactive or unknown items (%s)", async (code) => {
    expect(await store.itemByBarcode(code)).toBeNull();
  });
});

describe("lookups kept ready", () => {
  /** Waits until the page has been idle once (no idle callback under jsdom: a timer stands in). */
  const idle = () => new Promise((resolve) => setTimeout(resolve, 20));

  it("reads the items ahead of the first lookup on a fresh handle, and again after a pull changed them", async () => {
    await store.applyPull(pull({ full: true, items: [item("a", { barcodes: [{ barcode: "1" }] })] }));
    const fresh = await OfflineStore.open("kelvaro-biz", factory);
    try {
      const watch = watchTransactions();
      fresh.keepLookupsReady();
      await idle();
      // The item records are kept in the lookup.
      expect(watch.opened.filter((t) => t.stores.includes("scanLookups"))).toHaveLength(1);
      // (the read under way finished)
      await fresh.searchItems("");
      // The lookup itself reads nothing.
      expect((await fresh.itemByBarcode("1"))?.item.id).toBe("a");
      expect(watch.opened.filter((t) => t.stores.includes("scanLookups"))).toHaveLength(1);

      // Another handle's pull: this one reads the items again while idle, and finds the new item.
      await store.applyPull(pull({ items: [item("b", { barcodes: [{ barcode: "2" }] })] }));
      await vi.waitFor(() => expect(watch.opened.filter((t) => t.stores.includes("scanLookups") && t.mode === "readonly")).toHaveLength(2));
      await fresh.searchItems("");
      const reads = watch.opened.length;
      expect((await fresh.itemByBarcode("2"))?.item.id).toBe("b");
      expect(watch.opened.length).toBe(reads);
    } finally {
      fresh.close();
    }
  });
});

describe("lookups after a change", () => {
  it("see a partial pull's items, on this handle and on another handle of the database", async () => {
    await store.applyPull(pull({ items: [item("a", { barcodes: [{ barcode: "1" }] })] }));
    const other = await OfflineStore.open("kelvaro-biz", factory);
    try {
      expect((await other.itemByBarcode("1"))?.item.id).toBe("a");
      expect(await store.itemByBarcode("2")).toBeNull();

      await store.applyPull(pull({ items: [item("a", { isActive: false, barcodes: [{ barcode: "1" }] }), item("b", { barcodes: [{ barcode: "2" }] })] }));
      expect(await store.itemByBarcode("1")).toBeNull();
      expect((await store.itemByBarcode("2"))?.item.id).toBe("b");
      await vi.waitFor(async () => expect((await other.itemByBarcode("2"))?.item.id).toBe("b"));
      expect(await other.itemByBarcode("1")).toBeNull();

      await store.applyPull(pull({ full: true, items: [item("c", { barcodes: [{ barcode: "3" }] })], persons: [{ id: "p9" }] }));
      expect((await store.itemByBarcode("3"))?.item.id).toBe("c");
      expect(await store.itemByBarcode("2")).toBeNull();
      expect((await store.scan<{ id: string }>("persons", () => true, 5)).map((p) => p.id)).toEqual(["p9"]);
    } finally {
      other.close();
    }
  });

  it("keeps the rows of a database of the previous layout", async () => {
    store.close();
    const legacy = new IDBFactory();
    await new Promise<void>((resolve, reject) => {
      const req = legacy.open("kelvaro-old", 1);
      req.onupgradeneeded = () => {
        const db = req.result;
        db.createObjectStore("meta").put("c9", "cursor");
        const items = db.createObjectStore("items", { keyPath: "id" });
        items.createIndex("barcode", "barcodeList", { multiEntry: true });
        items.createIndex("code", "code");
        items.put({ id: "x", code: "X1", isActive: true, barcodes: [{ barcode: "55", unitId: "u" }], barcodeList: ["55"] });
        db.createObjectStore("persons", { keyPath: "id" }).put({ id: "p1", searchKey: "ali", isActive: true });
        const stock = db.createObjectStore("stock", { keyPath: ["itemId", "warehouseId"] });
        stock.put({ itemId: "x", warehouseId: "w1", qty: "3000", reserved: "0" });
        stock.put({ itemId: "x", warehouseId: "", qty: "-1000", reserved: "0" });
        db.createObjectStore("ops", { keyPath: "opId" }).createIndex("state", "state");
      };
      req.onsuccess = () => (req.result.close(), resolve());
      req.onerror = () => reject(req.error);
    });
    store = await OfflineStore.open("kelvaro-old", legacy);
    expect(await store.itemByBarcode("55")).toMatchObject({ item: { id: "x" }, unitId: "u" });
    expect(await store.itemByBarcode("X1")).toMatchObject({ item: { id: "x" }, unitId: null });
    expect(await store.stock("x")).toBe(2000n);
    expect((await store.searchPersons("ali")).map((p) => p.id)).toEqual(["p1"]);
    expect(await store.getMeta("cursor")).toBe("c9");
    expect([...store.db.objectStoreNames].sort()).toEqual(["itemBuckets", "meta", "ops", "personBuckets", "scanLookups", "stockBuckets"]);
  });

  it("gives a database of the bucket layout its kept lookup", async () => {
    store.close();
    const legacy = new IDBFactory();
    await new Promise<void>((resolve, reject) => {
      const req = legacy.open("kelvaro-buckets", 2);
      req.onupgradeneeded = () => {
        const db = req.result;
        db.createObjectStore("meta");
        // Item "x" lies in the bucket its id hashes to (7 of 32).
        db.createObjectStore("itemBuckets").put([{ id: "x", code: "X1", isActive: true, barcodes: [{ barcode: "55", unitId: "u" }], barcodeList: ["55"] }], 7);
        db.createObjectStore("personBuckets");
        db.createObjectStore("stockBuckets");
        db.createObjectStore("ops", { keyPath: "opId" }).createIndex("state", "state");
      };
      req.onsuccess = () => (req.result.close(), resolve());
      req.onerror = () => reject(req.error);
    });
    store = await OfflineStore.open("kelvaro-buckets", legacy);
    expect(await store.itemByBarcode("55")).toMatchObject({ item: { id: "x" }, unitId: "u" });
    expect(await store.itemByBarcode("X1")).toMatchObject({ item: { id: "x" }, unitId: null });
  });

  it("moves a database whose lookup names only item keys to a lookup holding the items, losing nothing", async () => {
    store.close();
    const legacy = new IDBFactory();
    const x = { id: "x", code: "X1", name: "کاغذ", isActive: true, barcodes: [{ barcode: "55", unitId: "u" }], barcodeList: ["55"] };
    const y = { id: "y", code: "55", isActive: true, barcodes: [], barcodeList: [] };
    const off = { id: "off", code: "Q", isActive: false, barcodes: [{ barcode: "66" }], barcodeList: ["66"] };
    const queued: OfflineOp = { opId: "q1", type: "sale", deviceId: "d", createdAt: "2025-01-01T00:00:00.000Z", payload: { lines: 1 }, localNumber: "TABCD-۱", state: "pending", attempts: 0 };
    await new Promise<void>((resolve, reject) => {
      const req = legacy.open("kelvaro-v3", 3);
      req.onupgradeneeded = () => {
        const db = req.result;
        const meta = db.createObjectStore("meta");
        meta.put("c7", "cursor");
        meta.put("1", "localSeq");
        // Item "x" lies in bucket 7 of 32; the others where a search still finds them.
        const items = db.createObjectStore("itemBuckets");
        items.put([x], 7);
        items.put([y, off], 3);
        db.createObjectStore("personBuckets");
        db.createObjectStore("stockBuckets").put([{ itemId: "x", warehouseId: "w1", qty: "4000", reserved: "0" }], 7);
        db.createObjectStore("ops", { keyPath: "opId" }).createIndex("state", "state");
        // The previous layout's lookup: entries naming item keys.
        db.createObjectStore("lookupBuckets").put(new Map([["b:55", ["x"]], ["c:X1", ["x"]]]), 0);
      };
      req.onsuccess = () => {
        const db = req.result;
        const tx = db.transaction("ops", "readwrite");
        tx.objectStore("ops").put(queued);
        tx.oncomplete = () => (db.close(), resolve());
        tx.onerror = () => reject(tx.error);
      };
      req.onerror = () => reject(req.error);
    });
    store = await OfflineStore.open("kelvaro-v3", legacy);
    expect(store.db.version).toBe(DB_VERSION);
    expect([...store.db.objectStoreNames].sort()).toEqual(["itemBuckets", "meta", "ops", "personBuckets", "scanLookups", "stockBuckets"]);
    // A barcode before another item's code; an item's code; an item out of use and an unknown code.
    expect(await store.itemByBarcode("55")).toEqual({ item: x, unitId: "u" });
    expect(await store.itemByBarcode("X1")).toEqual({ item: x, unitId: null });
    expect(await store.itemByBarcode("66")).toBeNull();
    expect(await store.itemByBarcode("Q")).toBeNull();
    expect(await store.itemByBarcode("77")).toBeNull();
    expect((await store.searchItems("")).map((i) => i.id)).toEqual(["x", "y"]);
    expect(await store.stock("x")).toBe(4000n);
    expect(await store.ops("pending")).toEqual([queued]);
    expect(await store.nextSeq()).toBe(2);
    expect(await store.getMeta("cursor")).toBe("c7");
  });
  it("moves a database that kept each item's record twice to one that keeps it once, and goes on from there", async () => {
    store.close();
    const legacy = new IDBFactory();
    const x = { id: "x", code: "X1", isActive: true, barcodes: [{ barcode: "55", unitId: "u" }], barcodeList: ["55"] };
    const y = { id: "y", code: "55", isActive: true, barcodes: [], barcodeList: [] };
    const plain = { id: "n", name: "بی‌نشان", isActive: true, searchKey: "plain", barcodes: [], barcodeList: [] };
    await new Promise<void>((resolve, reject) => {
      const req = legacy.open("kelvaro-v4", 4);
      req.onupgradeneeded = () => {
        const db = req.result;
        db.createObjectStore("meta").put("c4", "cursor");
        // The records in the item buckets, and again in the lookup beside their first entries.
        const items = db.createObjectStore("itemBuckets");
        items.put([x], 7);
        items.put([y, plain], 3);
        db.createObjectStore("personBuckets");
        db.createObjectStore("stockBuckets");
        db.createObjectStore("ops", { keyPath: "opId" }).createIndex("state", "state");
        db.createObjectStore("scanLookups").put(new Map<string, unknown[]>([["b:55", [x]], ["c:X1", [["x", "b:55"]]], ["c:55", [y]]]), 0);
      };
      req.onsuccess = () => (req.result.close(), resolve());
      req.onerror = () => reject(req.error);
    });
    store = await OfflineStore.open("kelvaro-v4", legacy);
    expect(store.db.version).toBe(DB_VERSION);
    const fresh = async () => {
      const handle = await OfflineStore.open("kelvaro-v4", legacy);
      try {
        const scans = await Promise.all(["55", "56", "X1"].map(async (code) => (await handle.itemByBarcode(code))?.item.id ?? null));
        return { scans, items: (await handle.searchItems("")).map((i) => i.id) };
      } finally {
        handle.close();
      }
    };
    expect(await fresh()).toEqual({ scans: ["x", null, "x"], items: ["n", "x", "y"] });
    expect(await store.getMeta("cursor")).toBe("c4");

    // A partial pull finds where each record lies: x's barcode moves, y's code is found by the old barcode.
    await store.applyPull(pull({ items: [{ ...x, barcodes: [{ barcode: "56" }] }] }));
    expect(await fresh()).toEqual({ scans: ["y", "x", "x"], items: ["n", "x", "y"] });
  });

  it("takes a version-4 till with queued sales through the upgrade losing and doubling nothing", async () => {
    store.close();
    const legacy = new IDBFactory();
    // The bucket of a key as version 4 placed rows: FNV-1a of its text.
    const bucket = (key: string, count: number) => {
      let h = 0x811c9dc5;
      for (let i = 0; i < key.length; i++) h = Math.imul(h ^ key.charCodeAt(i), 0x01000193);
      return (h >>> 0) % count;
    };
    const byBucket = <T,>(rows: T[], key: (row: T) => string, count: number) => {
      const out = new Map<number, T[]>();
      for (const row of rows) {
        const n = bucket(key(row), count);
        out.set(n, [...(out.get(n) ?? []), row]);
      }
      return out;
    };
    // Items with two barcodes, one, none (a code only) and neither (found only by search); one out of use.
    const items = Array.from({ length: 300 }, (_, i) => {
      const barcodes = i % 4 === 0 ? [{ barcode: `B${i}`, unitId: "u" }, { barcode: `B${i}-2` }] : i % 4 === 1 ? [{ barcode: `B${i}` }] : [];
      return {
        id: `i${i}`,
        code: i % 4 === 3 ? null : `K${i}`,
        name: `کالا ${i}`,
        searchKey: `kala ${i}`,
        isActive: i !== 7,
        salePrice: String(1000 + i),
        barcodes,
        barcodeList: barcodes.map((b) => b.barcode),
      };
    });
    const persons = Array.from({ length: 40 }, (_, i) => ({ id: `p${i}`, isActive: true, searchKey: `person ${i}` }));
    const stock = items.slice(0, 50).map((it, i) => ({ itemId: it.id, warehouseId: "w1", qty: String(1000 * i), reserved: "0" }));
    const sale = (n: number, state: OfflineOp["state"], extra: Partial<OfflineOp> = {}): OfflineOp => ({
      opId: `0190f${n}`,
      type: "sale",
      deviceId: "d1",
      createdAt: `2026-12-17T08:0${n}:00.000Z`,
      payload: { lines: [{ itemId: `i${n}`, qty: "1000", price: "1500" }], paid: "1500" },
      localNumber: `TABCD-${n}`,
      state,
      attempts: state === "pending" ? 0 : 1,
      ...extra,
    });
    const queued = [
      sale(1, "pending"),
      sale(2, "pending"),
      sale(3, "failed", { result: { opId: "0190f3", status: "error", error: { code: "stock" } } as OfflineOp["result"] }),
      sale(4, "done", { result: { opId: "0190f4", status: "ok" } as OfflineOp["result"] }),
    ];
    await new Promise<void>((resolve, reject) => {
      const req = legacy.open("kelvaro-till", 4);
      req.onupgradeneeded = () => {
        const db = req.result;
        const meta = db.createObjectStore("meta");
        meta.put("c9", "cursor");
        meta.put("4", "localSeq");
        meta.put(JSON.stringify({ pos: { roundStep: "1000" } }), "settings");
        const itemStore = db.createObjectStore("itemBuckets");
        for (const [n, rows] of byBucket(items, (r) => r.id, 32)) itemStore.put(rows, n);
        const personStore = db.createObjectStore("personBuckets");
        for (const [n, rows] of byBucket(persons, (r) => r.id, 8)) personStore.put(rows, n);
        const stockStore = db.createObjectStore("stockBuckets");
        for (const [n, rows] of byBucket(stock, (r) => r.itemId, 32)) stockStore.put(rows, n);
        const ops = db.createObjectStore("ops", { keyPath: "opId" });
        ops.createIndex("state", "state");
        for (const op of queued) ops.put(op);
        // Version 4's lookup: each record again beside its first entry (a sample is enough: it is rebuilt).
        db.createObjectStore("scanLookups").put(new Map<string, unknown[]>([["b:B0", [items[0]]], ["b:B0-2", [["i0", "b:B0"]]]]), 0);
      };
      req.onsuccess = () => (req.result.close(), resolve());
      req.onerror = () => reject(req.error);
    });

    store = await OfflineStore.open("kelvaro-till", legacy);
    expect(store.db.version).toBe(DB_VERSION);
    // The queue as it was, every sale once, in every state.
    expect(await store.ops()).toEqual(queued);
    expect(await store.ops("pending")).toEqual(queued.slice(0, 2));
    expect([await store.countOps("pending"), await store.countOps("failed"), await store.countOps("done")]).toEqual([2, 1, 1]);
    expect(await store.nextSeq()).toBe(5);
    expect([await store.getMeta("cursor"), await store.settings()]).toEqual(["c9", { pos: { roundStep: "1000" } }]);
    // Every item once, as stored; every barcode and code finds its item (none the one out of use).
    const all = await store.scan<Record<string, unknown>>("items", () => true, 1000);
    expect(all.map((i) => i.id).sort()).toEqual(items.map((i) => i.id).sort());
    expect(all.find((i) => i.id === "i10")).toEqual(items[10]);
    for (const it of items) {
      for (const entry of [...it.barcodeList, ...(it.code ? [it.code] : [])]) {
        expect(((await store.itemByBarcode(entry))?.item.id ?? null) as string | null, entry).toBe(it.isActive ? it.id : null);
      }
    }
    expect((await store.searchItems("kala", 1000)).length).toBe(299);
    expect((await store.searchPersons("person", 100)).map((p) => p.id).sort()).toEqual(persons.map((p) => p.id).sort());
    expect(await Promise.all(stock.map((row) => store.stock(row.itemId)))).toEqual(stock.map((row) => BigInt(row.qty)));

    // Opened again (no upgrade), the queue goes on where it was.
    store.close();
    store = await OfflineStore.open("kelvaro-till", legacy);
    await store.putOp(sale(5, "pending"));
    expect((await store.ops("pending")).map((op) => op.opId)).toEqual(["0190f1", "0190f2", "0190f5"]);
  });
});

describe("the lookup kept in the database", () => {
  /** The item a fresh handle finds for `code` before it has read the items, checked against the in-memory index. */
  async function found(code: string): Promise<string | null> {
    const fresh = await OfflineStore.open("kelvaro-biz", factory);
    try {
      const kept = await fresh.itemByBarcode(code);
      await fresh.searchItems("");
      expect(await fresh.itemByBarcode(code)).toEqual(kept);
      return kept ? `${kept.item.id} ${kept.unitId}` : null;
    } finally {
      fresh.close();
    }
  }

  it("answers a fresh handle's lookups from the small buckets of the lookup, never reading the items", async () => {
    await store.applyPull(pull({ full: true, items: Array.from({ length: 200 }, (_, i) => item(`i${i}`, { barcodes: [{ barcode: `b${i}` }] })) }));
    const fresh = await OfflineStore.open("kelvaro-biz", factory);
    try {
      const watch = watchTransactions();
      const gets = vi.spyOn(IDBObjectStore.prototype, "get");
      expect((await fresh.itemByBarcode("b123"))?.item.id).toBe("i123");
      expect((await fresh.itemByBarcode("C-i7"))?.item.id).toBe("i7");
      await new Promise((resolve) => setTimeout(resolve, 20));
      expect((await fresh.itemByBarcode("b8"))?.item.id).toBe("i8");
      // Each lookup: one read-only transaction on the lookup, reading the bucket of the barcode entry and of the code
      // entry; a code found reads the bucket of its item's barcode, where the item's record is kept.
      expect(watch.opened.map((t) => t.stores)).toEqual([["scanLookups"], ["scanLookups"], ["scanLookups"]]);
      expect(gets.mock.contexts.map((os) => (os as IDBObjectStore).name)).toEqual(Array(7).fill("scanLookups"));
      expect(new Set(gets.mock.calls.map(([bucket]) => bucket)).size).toBeGreaterThan(3);
    } finally {
      vi.restoreAllMocks();
      fresh.close();
    }
  });

  it("holds the record of the last pull: an item updated, given twice in one pull, left out of a full pull", async () => {
    const priced = (id: string, price: string, over: Partial<PulledItem> = {}) => item(id, { salePrice: price, barcodes: [{ barcode: `b-${id}` }], ...over });
    const price = async (code: string) => {
      const fresh = await OfflineStore.open("kelvaro-biz", factory);
      try {
        return ((await fresh.itemByBarcode(code))?.item.salePrice as string | undefined) ?? null;
      } finally {
        fresh.close();
      }
    };
    await store.applyPull(pull({ full: true, items: [priced("a", "100"), priced("b", "200"), priced("b", "250")] }));
    expect([await price("b-a"), await price("b-b"), await price("C-b")]).toEqual(["100", "250", "250"]);

    await store.applyPull(pull({ items: [priced("a", "120")] }));
    expect([await price("b-a"), await price("C-a"), await price("b-b")]).toEqual(["120", "120", "250"]);
    // This handle follows too, with the barcode's unit from the new record.
    await store.applyPull(pull({ items: [priced("a", "130", { barcodes: [{ barcode: "b-a", unitId: "pack" }] })] }));
    expect(await store.itemByBarcode("b-a")).toMatchObject({ item: { id: "a", salePrice: "130" }, unitId: "pack" });

    await store.applyPull(pull({ full: true, items: [priced("b", "260")] }));
    expect([await price("b-a"), await price("C-a"), await price("b-b")]).toEqual([null, null, "260"]);
    expect(await store.itemByBarcode("b-a")).toBeNull();
  });

  it("follows partial pulls: barcodes and codes moved, items put out of use, two items on one barcode", async () => {
    await store.applyPull(
      pull({ full: true, items: [item("a", { code: "A", barcodes: [{ barcode: "1", unitId: "box" }] }), item("b", { code: "B" })] }),
    );
    const steps: [string, PulledItem[], Record<string, string | null>][] = [
      ["as pulled", [], { "1": "a box", A: "a null", B: "b null" }],
      ["the barcode moved to another item", [item("a", { code: "A" }), item("b", { code: "B", barcodes: [{ barcode: "1" }] })], { "1": "b null", A: "a null" }],
      ["its owner put out of use", [item("b", { code: "B", isActive: false, barcodes: [{ barcode: "1" }] })], { "1": null, B: null }],
      ["a code changed", [item("a", { code: "A2" })], { A: null, A2: "a null" }],
      ["a second owner earlier in key order", [item("0", { code: "Z", barcodes: [{ barcode: "9" }] }), item("c", { code: "C", barcodes: [{ barcode: "9" }] })], { "9": "0 null" }],
      ["the earlier one put out of use", [item("0", { code: "Z", isActive: false, barcodes: [{ barcode: "9" }] })], { "9": "c null" }],
      ["a barcode that reads as another item's code", [item("d", { code: "D", barcodes: [{ barcode: "C" }] })], { C: "d null" }],
    ];
    for (const [, items, expected] of steps) {
      if (items.length > 0) await store.applyPull(pull({ items }));
      const seen: Record<string, string | null> = {};
      for (const code of Object.keys(expected)) seen[code] = await found(code);
      expect(seen).toEqual(expected);
    }
  });

  it("keeps an item with neither barcode nor code once, as it gains a barcode and loses it again", async () => {
    const searched = async () => {
      const fresh = await OfflineStore.open("kelvaro-biz", factory);
      try {
        return (await fresh.searchItems("")).map((i) => i.id);
      } finally {
        fresh.close();
      }
    };
    await store.applyPull(pull({ full: true, items: [item("a", { barcodes: [{ barcode: "1" }] }), item("n", { code: null })] }));
    expect(await searched()).toEqual(["a", "n"]);
    expect(await found("n")).toBeNull();

    await store.applyPull(pull({ items: [item("n", { code: null, barcodes: [{ barcode: "5" }] })] }));
    expect([await searched(), await found("5")]).toEqual([["a", "n"], "n null"]);

    await store.applyPull(pull({ items: [item("n", { code: null, isActive: true, salePrice: "7" })] }));
    expect([await searched(), await found("5")]).toEqual([["a", "n"], null]);
    expect((await store.scan<PulledItem>("items", (i) => i.id === "n", 5)).map((i) => i.salePrice)).toEqual(["7"]);
  });
});

describe("search", () => {
  beforeEach(async () => {
    await store.applyPull(
      pull({
        items: [
          item("1", { searchKey: "بلیط هواپیما تهران مشهد" }),
          item("2", { searchKey: "بلیط قطار تهران" }),
          item("3", { searchKey: "بلیط هواپیما کیش", isActive: false }),
        ],
        persons: [
          { id: "p1", isActive: true, searchKey: "علی رضایی 09120000000" },
          { id: "p2", isActive: false, searchKey: "علی احمدی" },
        ],
      }),
    );
  });

  it("matches every word of the normalised query among active records", async () => {
    expect((await store.searchItems("هواپیما بليط")).map((i) => i.id)).toEqual(["1"]);
    expect((await store.searchItems("تهران")).map((i) => i.id)).toEqual(["1", "2"]);
    expect((await store.searchItems("")).map((i) => i.id)).toEqual(["1", "2"]);
    expect((await store.searchItems("", 1)).map((i) => i.id)).toEqual(["1"]);
    expect((await store.searchPersons("علي ۰۹۱۲")).map((p) => p.id)).toEqual(["p1"]);
  });
});

describe("stock", () => {
  it("sums the item's rows or reads one warehouse, and adjusts rows", async () => {
    await store.applyPull(
      pull({
        stock: [
          { itemId: "a", warehouseId: "w1", qty: "1500", reserved: "0" },
          { itemId: "a", warehouseId: "w2", qty: "2500", reserved: "100" },
          { itemId: "ab", warehouseId: "w1", qty: "99000", reserved: "0" },
        ],
      }),
    );
    expect(await store.stock("a")).toBe(4000n);
    expect(await store.stock("a", "w2")).toBe(2500n);
    expect(await store.stock("zz")).toBe(0n);

    await store.adjustStock("a", "w2", "-500");
    await store.adjustStock("a", "", -1000n);
    expect(await store.stock("a")).toBe(2500n);
    expect(await store.scan("stock", (r: { itemId: string; warehouseId: string }) => r.itemId === "a" && r.warehouseId === "", 5)).toEqual([
      { itemId: "a", warehouseId: "", qty: "-1000", reserved: "0" },
    ]);
    expect((await store.scan<{ reserved: string }>("stock", () => true, 10))[2].reserved).toBe("100");
  });
});

describe("operations", () => {
  const op = (opId: string, createdAt: string, state: OfflineOp["state"]): OfflineOp => ({
    opId,
    type: "sale",
    deviceId: "d",
    createdAt,
    payload: {},
    state,
    attempts: 0,
  });

  it("lists by state, oldest first, and counts the temporary numbers without gaps or repeats", async () => {
    await store.putOp(op("b", "2025-01-01T00:00:02.000Z", "pending"));
    await store.putOp(op("a", "2025-01-01T00:00:03.000Z", "pending"));
    await store.putOp(op("c", "2025-01-01T00:00:01.000Z", "failed"));
    expect((await store.ops("pending")).map((o) => o.opId)).toEqual(["b", "a"]);
    expect((await store.ops()).map((o) => o.opId)).toEqual(["c", "b", "a"]);
    expect(await store.countOps("failed")).toBe(1);

    const numbers = await Promise.all([store.nextSeq(), store.nextSeq(), store.nextSeq()]);
    expect(numbers.sort()).toEqual([1, 2, 3]);
    expect(await store.getMeta("localSeq")).toBe("3");
  });
});

describe("durability", () => {
  afterEach(() => vi.restoreAllMocks());
  const queued: OfflineOp = { opId: "q1", type: "sale", deviceId: "d", createdAt: "2025-01-01T00:00:00.000Z", payload: {}, state: "failed", attempts: 1 };

  it.each<[string, () => Promise<unknown>]>([
    ["queueing an operation", () => store.putOp(queued)],
    ["taking a temporary number", () => store.nextSeq()],
    ["recording the answer of a push", () => store.applyPushResults([queued], [{ opId: "q1", status: "ok" } as never])],
    ["putting failed operations back", () => store.retryFailed()],
  ])("%s waits for a strict commit", async (_name, write) => {
    await store.putOp(queued);
    const watch = watchTransactions();
    await write();
    const writes = watch.opened.filter((t) => t.mode === "readwrite");
    expect(writes.length).toBeGreaterThan(0);
    expect(writes.map((t) => t.durability)).toEqual(writes.map(() => "strict"));
  });

  it("resolves a queued operation only once its transaction has completed", async () => {
    const watch = watchTransactions((t) => t.stores.includes("ops") && t.mode === "readwrite");
    let stored = false;
    const putting = store.putOp(queued).then(() => (stored = true));
    await vi.waitFor(() => expect(watch.opened).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(stored).toBe(false);
    watch.release();
    await putting;
    expect(stored).toBe(true);
  });

  it("a pull still asks for relaxed durability", async () => {
    const watch = watchTransactions();
    await store.applyPull(pull({ items: [item("1")] }));
    expect(watch.opened.filter((t) => t.mode === "readwrite").map((t) => t.durability)).toEqual(["relaxed"]);
  });
});

describe("withItemDefaults", () => {
  it("fills the members of a full item, keeping those present", () => {
    expect(withItemDefaults({ id: "a", brand: "X", barcodeList: [] })).toEqual({
      id: "a",
      brand: "X",
      barcodeList: [],
      description: "",
      hasExpiry: false,
      costingMethod: null,
      taxId: null,
      minSalePrice: null,
      reorderPoint: null,
      maxStock: null,
      customFields: {},
    });
  });
});

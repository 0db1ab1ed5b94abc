import { matchesSearch, toLatinDigits } from "@/framework/value";
import type {
  OfflineItem,
  OfflineOp,
  OfflineOpState,
  OfflinePerson,
  OfflineStockRow,
  PullResponse,
  PushResult,
} from "./types";

export const DB_VERSION = 1;
/** Database name of a business: "kelvaro-" + the id sent as x-tenant-id. */
export const dbName = (tenantId: string) => `kelvaro-${tenantId}`;

export type StoreName = "meta" | "items" | "persons" | "stock" | "ops";
/** Meta entries: "cursor", "localSeq", "settings". */
export type MetaKey = "cursor" | "localSeq" | "settings";

/** At most this many stock rows are summed for one item. */
const STOCK_ROW_LIMIT = 1000;

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function completion(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new DOMException("transaction aborted", "AbortError"));
  });
}

/**
 * Runs `work` inside one transaction and resolves once it has committed. A
 * synchronous throw inside `work` (a record without a valid key, say) aborts
 * the whole transaction, so nothing of it is written.
 */
async function inTransaction<T>(
  db: IDBDatabase,
  stores: StoreName[],
  mode: IDBTransactionMode,
  work: (tx: IDBTransaction) => T | Promise<T>,
): Promise<T> {
  const tx = db.transaction(stores, mode);
  const committed = completion(tx);
  let result: T;
  try {
    result = await work(tx);
  } catch (error) {
    try {
      tx.abort();
    } catch {
      // already finished
    }
    committed.catch(() => undefined);
    throw error;
  }
  await committed;
  return result;
}

function toBig(value: unknown): bigint {
  if (typeof value === "bigint") return value;
  if (typeof value === "number" && Number.isInteger(value)) return BigInt(value);
  if (typeof value === "string" && /^\s*-?\d+\s*$/.test(value)) return BigInt(value.trim());
  return 0n;
}

const isActive = (record: { isActive?: boolean } | undefined): boolean => !!record && record.isActive !== false;

function barcodeList(item: PullResponse["items"][number]): string[] {
  if (!Array.isArray(item.barcodes)) return [];
  return item.barcodes.map((entry) => entry?.barcode).filter((code): code is string => typeof code === "string");
}

function byCreatedAt(a: OfflineOp, b: OfflineOp): number {
  if (a.createdAt !== b.createdAt) return a.createdAt < b.createdAt ? -1 : 1;
  return a.opId < b.opId ? -1 : a.opId > b.opId ? 1 : 0;
}

/** One open offline database of a business. */
export class OfflineStore {
  readonly db: IDBDatabase;

  private constructor(db: IDBDatabase) {
    this.db = db;
  }

  /** Opens (creating on first use) the database `name`. `factory` defaults to the page's IndexedDB. */
  static open(name: string, factory: IDBFactory | undefined = globalThis.indexedDB): Promise<OfflineStore> {
    return new Promise((resolve, reject) => {
      if (!factory) {
        reject(new Error("IndexedDB is not available"));
        return;
      }
      let req: IDBOpenDBRequest;
      try {
        req = factory.open(name, DB_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      req.onupgradeneeded = () => {
        const db = req.result;
        if (!db.objectStoreNames.contains("meta")) db.createObjectStore("meta");
        if (!db.objectStoreNames.contains("items")) {
          const items = db.createObjectStore("items", { keyPath: "id" });
          items.createIndex("barcode", "barcodeList", { multiEntry: true });
          items.createIndex("code", "code");
        }
        if (!db.objectStoreNames.contains("persons")) db.createObjectStore("persons", { keyPath: "id" });
        if (!db.objectStoreNames.contains("stock")) db.createObjectStore("stock", { keyPath: ["itemId", "warehouseId"] });
        if (!db.objectStoreNames.contains("ops")) {
          const ops = db.createObjectStore("ops", { keyPath: "opId" });
          ops.createIndex("state", "state");
        }
      };
      req.onsuccess = () => {
        const db = req.result;
        // Let a newer version of the page upgrade the database.
        db.onversionchange = () => db.close();
        resolve(new OfflineStore(db));
      };
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error(`database ${name} is blocked`));
    });
  }

  close(): void {
    this.db.close();
  }

  async getMeta<T = unknown>(key: MetaKey | string): Promise<T | null> {
    const value = await inTransaction(this.db, ["meta"], "readonly", (tx) => request(tx.objectStore("meta").get(key)));
    return value === undefined ? null : (value as T);
  }

  async setMeta(key: MetaKey | string, value: unknown): Promise<void> {
    await inTransaction(this.db, ["meta"], "readwrite", (tx) => {
      tx.objectStore("meta").put(value, key);
    });
  }

  /**
   * Bumps the temporary-sale counter and returns the new value. Read and write
   * happen in one transaction, so two sales queued at once never share a number.
   */
  async nextSeq(): Promise<number> {
    return inTransaction(this.db, ["meta"], "readwrite", async (tx) => {
      const meta = tx.objectStore("meta");
      const stored = Number(await request(meta.get("localSeq")));
      const n = (Number.isSafeInteger(stored) && stored > 0 ? stored : 0) + 1;
      meta.put(String(n), "localSeq");
      return n;
    });
  }

  /**
   * Applies a pull in one transaction: a full pull empties items, persons and
   * stock first; a stock row of an item replaces this installation's own
   * adjustment row of that item. The cursor is not written here.
   */
  async applyPull(response: PullResponse): Promise<void> {
    await inTransaction(this.db, ["items", "persons", "stock", "meta"], "readwrite", (tx) => {
      const items = tx.objectStore("items");
      const persons = tx.objectStore("persons");
      const stock = tx.objectStore("stock");
      if (response.full) {
        items.clear();
        persons.clear();
        stock.clear();
      }
      for (const item of response.items ?? []) items.put({ ...item, barcodeList: barcodeList(item) });
      for (const person of response.persons ?? []) persons.put(person);
      for (const row of response.stock ?? []) {
        stock.delete([row.itemId, ""]);
        stock.put(row);
      }
      tx.objectStore("meta").put(JSON.stringify(response.settings ?? {}), "settings");
    });
  }

  /**
   * The active item whose barcode is `code` (with that barcode's unit), else
   * the active item whose code is `code` (no unit), else null.
   */
  async itemByBarcode(code: string): Promise<{ item: OfflineItem; unitId: string | null } | null> {
    const key = toLatinDigits(String(code ?? "")).trim();
    if (key === "") return null;
    return inTransaction(this.db, ["items"], "readonly", async (tx) => {
      const items = tx.objectStore("items");
      const byBarcode = (await request(items.index("barcode").getAll(key))) as OfflineItem[];
      const found = byBarcode.find(isActive);
      if (found) {
        const entry = (found.barcodes ?? []).find((b) => b?.barcode === key);
        return { item: found, unitId: entry?.unitId ?? null };
      }
      const byCode = (await request(items.index("code").getAll(key))) as OfflineItem[];
      const item = byCode.find(isActive);
      return item ? { item, unitId: null } : null;
    });
  }

  /** The first records of `store`, in key order, that satisfy `predicate`; at most `limit`. */
  async scan<T = unknown>(store: StoreName, predicate: (record: T) => boolean, limit: number): Promise<T[]> {
    const found: T[] = [];
    if (limit <= 0) return found;
    await inTransaction(this.db, [store], "readonly", (tx) => {
      return new Promise<void>((resolve, reject) => {
        const cursorRequest = tx.objectStore(store).openCursor();
        cursorRequest.onerror = () => reject(cursorRequest.error);
        cursorRequest.onsuccess = () => {
          const cursor = cursorRequest.result;
          if (!cursor) return resolve();
          const record = cursor.value as T;
          if (predicate(record)) found.push(record);
          if (found.length >= limit) return resolve();
          cursor.continue();
        };
      });
    });
    return found;
  }

  /** Active items whose search key holds every word of `query` (all active items for an empty query). */
  searchItems(query: string, limit = 20): Promise<OfflineItem[]> {
    return this.scan<OfflineItem>("items", (r) => isActive(r) && matchesSearch(r.searchKey ?? "", query), limit);
  }

  searchPersons(query: string, limit = 20): Promise<OfflinePerson[]> {
    return this.scan<OfflinePerson>("persons", (r) => isActive(r) && matchesSearch(r.searchKey ?? "", query), limit);
  }

  /**
   * Stock of an item in thousandths: the sum over its rows (at most 1,000), or
   * only the row of `warehouseId` when one is given.
   */
  async stock(itemId: string, warehouseId?: string | null): Promise<bigint> {
    const rows = await inTransaction(this.db, ["stock"], "readonly", async (tx) => {
      const store = tx.objectStore("stock");
      if (warehouseId !== undefined && warehouseId !== null) {
        const row = (await request(store.get([itemId, warehouseId]))) as OfflineStockRow | undefined;
        return row ? [row] : [];
      }
      // Compound keys [itemId, text]: arrays sort after every text, so
      // [itemId, []] bounds all warehouses of the item.
      const range = IDBKeyRange.bound([itemId], [itemId, []]);
      return (await request(store.getAll(range, STOCK_ROW_LIMIT))) as OfflineStockRow[];
    });
    return rows.reduce((sum, row) => sum + toBig(row.qty), 0n);
  }

  /** Adds `delta` thousandths to a stock row, creating it with "0" quantities when missing. */
  async adjustStock(itemId: string, warehouseId: string, delta: bigint | string | number): Promise<void> {
    const change = toBig(delta);
    await inTransaction(this.db, ["stock"], "readwrite", async (tx) => {
      const store = tx.objectStore("stock");
      const row = (await request(store.get([itemId, warehouseId]))) as OfflineStockRow | undefined;
      const base: OfflineStockRow = row ?? { itemId, warehouseId, qty: "0", reserved: "0" };
      store.put({ ...base, qty: (toBig(base.qty) + change).toString() });
    });
  }

  async putOp(op: OfflineOp): Promise<void> {
    await inTransaction(this.db, ["ops"], "readwrite", (tx) => {
      tx.objectStore("ops").put(op);
    });
  }

  /** All operations, or those in `state`, oldest first. */
  async ops(state?: OfflineOpState): Promise<OfflineOp[]> {
    const list = await inTransaction(this.db, ["ops"], "readonly", (tx) => {
      const store = tx.objectStore("ops");
      return request(state ? store.index("state").getAll(state) : store.getAll());
    });
    return (list as OfflineOp[]).sort(byCreatedAt);
  }

  countOps(state: OfflineOpState): Promise<number> {
    return inTransaction(this.db, ["ops"], "readonly", (tx) => request(tx.objectStore("ops").index("state").count(state)));
  }

  /**
   * Records the service's answer for a pushed batch, in one transaction: each
   * operation of the batch that has a row becomes "done" ("ok") or "failed",
   * with the row as its result and one more attempt. Rows for operations
   * outside the batch are ignored; operations without a row stay pending.
   * An operation already "done" stays done.
   */
  async applyPushResults(batch: readonly OfflineOp[], rows: readonly PushResult[]): Promise<void> {
    const sent = new Set(batch.map((op) => op.opId));
    const answers = new Map<string, PushResult>();
    for (const row of rows) {
      if (row && typeof row === "object" && sent.has(row.opId) && !answers.has(row.opId)) answers.set(row.opId, row);
    }
    if (answers.size === 0) return;
    await inTransaction(this.db, ["ops"], "readwrite", async (tx) => {
      const store = tx.objectStore("ops");
      const current = await Promise.all([...answers.keys()].map((id) => request(store.get(id)) as Promise<OfflineOp | undefined>));
      for (const op of current) {
        if (!op || op.state === "done") continue;
        const row = answers.get(op.opId)!;
        store.put({ ...op, state: row.status === "ok" ? "done" : "failed", result: row, attempts: (op.attempts ?? 0) + 1 });
      }
    });
  }

  /** Puts every failed operation back to pending (attempts and result kept); returns how many. */
  async retryFailed(): Promise<number> {
    return inTransaction(this.db, ["ops"], "readwrite", async (tx) => {
      const store = tx.objectStore("ops");
      const failed = (await request(store.index("state").getAll("failed"))) as OfflineOp[];
      for (const op of failed) store.put({ ...op, state: "pending" });
      return failed.length;
    });
  }

  /** The business settings of the last pull, or an empty object. */
  async settings(): Promise<Record<string, unknown>> {
    const text = await this.getMeta<string>("settings");
    if (typeof text !== "string") return {};
    try {
      const value: unknown = JSON.parse(text);
      return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
    } catch {
      return {};
    }
  }
}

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

/**
 * Version 2 keeps items, persons and stock as buckets: each record of the
 * bucket stores is the list of the rows whose key hashes to that bucket. A
 * full pull of tens of thousands of rows is then a few dozen writes in one
 * transaction instead of one write (and two index entries) per row, and the
 * barcode and code lookups run on an in-memory index built from the buckets.
 * Fewer, larger buckets commit faster in both engines; a partial pull
 * rewrites the buckets it touches, which stays cheap at these counts.
 * Version 4 keeps the barcode and code lookup in the database in small
 * buckets, each item's record beside its first entry: a scan right after
 * opening reads a small record or two (one more for a code that refers to
 * its item's barcode) instead of waiting for every item to be read and
 * indexed, or reading a whole bucket of items to find one.
 * Version 5 keeps each item's record only there (an item with neither
 * barcode nor code under an entry of its key), and the item buckets keep
 * where each record lies: a full pull stores every record once instead of
 * twice. Storing a record costs WebKit several times what it costs
 * Chromium; there this is about a quarter of a full pull.
 */
export const DB_VERSION = 5;
/** Database name of a business: "kelvaro-" + the id sent as x-tenant-id. */
export const dbName = (tenantId: string) => `kelvaro-${tenantId}`;

export type StoreName = "meta" | "items" | "persons" | "stock" | "ops";
/** Meta entries: "cursor", "localSeq", "settings". */
export type MetaKey = "cursor" | "localSeq" | "settings";

/** At most this many stock rows are summed for one item. */
const STOCK_ROW_LIMIT = 1000;

type BucketKind = "items" | "persons" | "stock";
type Row = Record<string, unknown>;

/** Bucket store and bucket count of each kind of pulled rows. */
const BUCKETS: Record<BucketKind, { store: string; count: number }> = {
  items: { store: "itemBuckets", count: 32 },
  persons: { store: "personBuckets", count: 8 },
  stock: { store: "stockBuckets", count: 32 },
};

/** FNV-1a over the key's text: the bucket of a row. A stock row goes by its item, so an item's rows share one bucket. */
function bucketOf(kind: BucketKind, key: string | number): number {
  const text = String(key);
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193);
  }
  return (h >>> 0) % BUCKETS[kind].count;
}

type Key = string | number | Key[];

/**
 * The store of the kept lookup: bucket number → Map of lookup entry → the
 * items holding that entry, in key order. An item's record is kept once,
 * under its first entry (its first barcode, else its code, else an entry of
 * its key that no scan asks for); its other entries hold [item key, first
 * entry], read in a second step. Enough buckets that one holds a handful of
 * entries at tens of thousands of items. Every item's record is here, and
 * only here.
 */
const LOOKUP_STORE = "scanLookups";
const LOOKUP_BUCKETS = 2048;
/** Lookup buckets read in one request when every item is read. */
const LOOKUP_READ_SLICE = 64;
/** An item under its first entry, or [its key, its first entry] under the others. */
type LookupHolder = OfflineItem | [string | number, string];
type LookupBucket = Map<string, LookupHolder[]>;
/** The kept lookup of the previous layout (entry → item keys, beside the item buckets). */
const OLD_LOOKUP_STORE = "lookupBuckets";

/** The bucket of a lookup entry. */
function lookupBucketOf(entry: string): number {
  let h = 0x811c9dc5;
  for (let i = 0; i < entry.length; i++) {
    h ^= entry.charCodeAt(i);
    h = Math.imul(h, 0x01000193);
  }
  return (h >>> 0) % LOOKUP_BUCKETS;
}

const barcodeEntry = (code: string) => "b:" + code;
const codeEntry = (code: string) => "c:" + code;
/** The entry that keeps the record of an item with neither barcode nor code; no scan reads it. */
const keyEntry = (key: string | number) => "i:" + rowId("items", key);

/** The lookup entries of an item: one per barcode it lists, and its code; the entry of its key when it has neither. */
function lookupEntries(item: OfflineItem | undefined): string[] {
  if (!item) return [];
  const entries: string[] = [];
  const barcodes = item.barcodeList ?? [];
  for (const code of barcodes.length > 1 ? new Set(barcodes) : barcodes) if (typeof code === "string") entries.push(barcodeEntry(code));
  if (typeof item.code === "string") entries.push(codeEntry(item.code));
  if (entries.length === 0) entries.push(keyEntry(item.id as string | number));
  return entries;
}

const holderKey = (holder: LookupHolder): string | number => (Array.isArray(holder) ? holder[0] : (holder.id as string | number));
const byHolderKey = (a: LookupHolder, b: LookupHolder) => compareKeys(holderKey(a), holderKey(b));

/** The holders an item puts in each of its entries: its record in the first, a reference to it in the others. */
function holdersOf(item: OfflineItem): [string, LookupHolder][] {
  const entries = lookupEntries(item);
  const key = item.id as string | number;
  return entries.map((entry, i) => [entry, i === 0 ? item : [key, entries[0]]]);
}

/** The records held in lookup buckets: each item once. */
function recordsIn(buckets: readonly (LookupBucket | undefined)[]): OfflineItem[] {
  const records: OfflineItem[] = [];
  for (const bucket of buckets) {
    if (!bucket) continue;
    for (const holders of bucket.values()) for (const holder of holders) if (!Array.isArray(holder)) records.push(holder);
  }
  return records;
}

/**
 * The item buckets (by the item's key): Map of item key (as `rowId` spells it)
 * → the lookup bucket that holds the item's record.
 */
type ItemPlaces = Map<string, number>;

const placeOf = (item: OfflineItem): number => lookupBucketOf(lookupEntries(item)[0]);

/**
 * Writes `items` (one record per key) over whatever the item stores held:
 * their records in the kept lookup (each entry's items in key order), where
 * each lies in the item buckets.
 */
function writeItems(tx: IDBTransaction, items: readonly OfflineItem[]): void {
  const lookups = new Map<number, LookupBucket>();
  const places = new Map<number, ItemPlaces>();
  for (const item of items) {
    const key = item.id as string | number;
    const entries = lookupEntries(item);
    const home = lookupBucketOf(entries[0]);
    for (let i = 0; i < entries.length; i++) {
      const n = i === 0 ? home : lookupBucketOf(entries[i]);
      let bucket = lookups.get(n);
      if (!bucket) lookups.set(n, (bucket = new Map()));
      const holder: LookupHolder = i === 0 ? item : [key, entries[0]];
      const holders = bucket.get(entries[i]);
      if (holders) holders.push(holder);
      else bucket.set(entries[i], [holder]);
    }
    const n = bucketOf("items", key);
    let place = places.get(n);
    if (!place) places.set(n, (place = new Map()));
    place.set(rowId("items", key), home);
  }
  for (const bucket of lookups.values()) for (const holders of bucket.values()) if (holders.length > 1) holders.sort(byHolderKey);
  const lookupStore = tx.objectStore(LOOKUP_STORE);
  lookupStore.clear();
  for (const [n, bucket] of lookups) lookupStore.put(bucket, n);
  const placeStore = tx.objectStore(BUCKETS.items.store);
  placeStore.clear();
  for (const [n, bucket] of places) placeStore.put(bucket, n);
}

const isKey = (value: unknown): value is string | number =>
  typeof value === "string" || (typeof value === "number" && !Number.isNaN(value));

/** The row's key as the old per-row stores had it; throws (aborting the pull) when it is not a valid key. */
function rowKey(kind: BucketKind, row: unknown): Key {
  const r = row as Row | null;
  if (r && typeof r === "object") {
    if (kind !== "stock" && isKey(r.id)) return r.id;
    if (kind === "stock" && isKey(r.itemId) && isKey(r.warehouseId)) return [r.itemId, r.warehouseId];
  }
  throw new DOMException(`a ${kind} row without a valid key`, "DataError");
}

/** Key order of IndexedDB for the keys used here: numbers before texts before lists. */
function compareKeys(a: Key, b: Key): number {
  const rank = (k: Key) => (typeof k === "number" ? 0 : typeof k === "string" ? 1 : 2);
  if (rank(a) !== rank(b)) return rank(a) - rank(b);
  if (Array.isArray(a) && Array.isArray(b)) {
    for (let i = 0; i < Math.min(a.length, b.length); i++) {
      const c = compareKeys(a[i], b[i]);
      if (c !== 0) return c;
    }
    return a.length - b.length;
  }
  return a < b ? -1 : a > b ? 1 : 0;
}

const bucketKey = (kind: BucketKind, row: Row): number =>
  bucketOf(kind, (kind === "stock" ? row.itemId : row.id) as string | number);

/** A row key as one map key: a text id stands for itself, anything else is spelt out. */
const rowId = (kind: BucketKind, key: Key): string =>
  kind !== "stock" && typeof key === "string" ? key : `\u0000${JSON.stringify(key)}`;

/** Rows of one kind grouped by bucket; a later row replaces an earlier one of the same key. */
function groupRows(kind: BucketKind, rows: readonly Row[]): Map<number, Map<string, Row>> {
  const buckets = new Map<number, Map<string, Row>>();
  for (const row of rows) {
    const key = rowId(kind, rowKey(kind, row));
    const n = bucketKey(kind, row);
    let bucket = buckets.get(n);
    if (!bucket) buckets.set(n, (bucket = new Map()));
    bucket.set(key, row);
  }
  return buckets;
}

function keyedRows<T>(kind: BucketKind, rows: readonly T[]): Map<string, T> {
  return new Map(rows.map((row) => [rowId(kind, rowKey(kind, row)), row]));
}

/** `rows` with `incoming` put over them by key. */
function mergeRows<T>(kind: BucketKind, rows: readonly T[], incoming: readonly T[]): T[] {
  const merged = keyedRows(kind, rows);
  for (const row of incoming) merged.set(rowId(kind, rowKey(kind, row)), row);
  return [...merged.values()];
}

/**
 * What the in-memory index of the items holds: every item and the two
 * lookups (each list in key order). The items are put in key order only when
 * a search first needs them so.
 */
class ItemIndex {
  readonly byBarcode = new Map<string, OfflineItem[]>();
  readonly byCode = new Map<string, OfflineItem[]>();
  private readonly rows: OfflineItem[] = [];
  private inOrder: OfflineItem[] | null = null;

  /** Takes in items (a bucket at a time, say); `done` then puts the lookups' lists in key order. */
  add(items: readonly OfflineItem[]): void {
    const put = (map: Map<string, OfflineItem[]>, key: string, item: OfflineItem) => {
      const list = map.get(key);
      if (list) list.push(item);
      else map.set(key, [item]);
    };
    for (const item of items) {
      this.rows.push(item);
      for (const code of new Set(item.barcodeList ?? [])) if (typeof code === "string") put(this.byBarcode, code, item);
      if (typeof item.code === "string") put(this.byCode, item.code, item);
    }
    this.inOrder = null;
  }

  done(): this {
    const byKey = (a: OfflineItem, b: OfflineItem) => compareKeys(rowKey("items", a), rowKey("items", b));
    for (const map of [this.byBarcode, this.byCode]) for (const list of map.values()) if (list.length > 1) list.sort(byKey);
    return this;
  }

  /** Every item, in key order. */
  get sorted(): OfflineItem[] {
    return (this.inOrder ??= sortRows("items", this.rows));
  }

  get all(): readonly OfflineItem[] {
    return this.rows;
  }
}

function sortRows<T>(kind: BucketKind, rows: T[]): T[] {
  const keyed = rows.map((row) => [rowKey(kind, row), row] as const);
  keyed.sort((a, b) => compareKeys(a[0], b[0]));
  return keyed.map(([, row]) => row);
}

function indexItems(rows: readonly OfflineItem[]): ItemIndex {
  const index = new ItemIndex();
  index.add(rows);
  return index.done();
}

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
  stores: string[],
  mode: IDBTransactionMode,
  work: (tx: IDBTransaction) => T | Promise<T>,
  options?: IDBTransactionOptions,
): Promise<T> {
  const tx = options ? db.transaction(stores, mode, options) : db.transaction(stores, mode);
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

/**
 * Every write of the operation queue (and of the temporary-number counter that
 * names a queued sale) asks for strict durability: the commit resolves only once
 * the engine has flushed it to disk. A queued sale exists nowhere else — the
 * screen has told the cashier it is kept on this device — so a power cut right
 * after the notice must not lose it, nor hand its temporary number out again.
 */
const QUEUE_DURABILITY: IDBTransactionOptions = { durability: "strict" };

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

/**
 * Writes the rows of a version-1 per-row store into its buckets (the items
 * into the kept lookup), then drops the old store; returns whether there was one.
 */
function migrateRows(db: IDBDatabase, tx: IDBTransaction, kind: BucketKind): boolean {
  if (!db.objectStoreNames.contains(kind)) return false;
  const read = tx.objectStore(kind).getAll();
  read.onsuccess = () => {
    if (kind === "items") {
      writeItems(tx, read.result as OfflineItem[]);
    } else {
      const target = tx.objectStore(BUCKETS[kind].store);
      for (const [n, rows] of groupRows(kind, read.result as Row[])) target.put([...rows.values()], n);
    }
    db.deleteObjectStore(kind);
  };
  return true;
}

/**
 * Puts the items of a partial pull (by key) in place: each record goes to the
 * lookup entries it holds, leaving those it held before, and the item buckets
 * learn where it lies. Reads and writes only the buckets touched.
 */
async function putItems(tx: IDBTransaction, incoming: Map<string, OfflineItem>): Promise<void> {
  const places = tx.objectStore(BUCKETS.items.store);
  const lookups = tx.objectStore(LOOKUP_STORE);
  const byBucket = new Map<number, [string, OfflineItem][]>();
  for (const [id, item] of incoming) {
    const n = bucketOf("items", item.id as string | number);
    const list = byBucket.get(n);
    if (list) list.push([id, item]);
    else byBucket.set(n, [[id, item]]);
  }
  // Each lookup bucket that holds a replaced record is read once.
  const heldIn = new Map<number, Promise<LookupBucket | undefined>>();
  const held = (n: number) => {
    let bucket = heldIn.get(n);
    if (!bucket) heldIn.set(n, (bucket = request(lookups.get(n)) as Promise<LookupBucket | undefined>));
    return bucket;
  };
  const replaced: { before: OfflineItem | undefined; after: OfflineItem }[] = [];
  const written = await Promise.all(
    [...byBucket].map(async ([n, rows]) => {
      const bucket = ((await request(places.get(n))) as ItemPlaces | undefined) ?? (new Map() as ItemPlaces);
      for (const [id, after] of rows) {
        const at = bucket.get(id);
        const before = at === undefined ? undefined : recordsIn([await held(at)]).find((record) => rowId("items", record.id as string | number) === id);
        replaced.push({ before, after });
        bucket.set(id, placeOf(after));
      }
      return [n, bucket] as const;
    }),
  );
  await updateLookups(lookups, replaced);
  for (const [n, bucket] of written) places.put(bucket, n);
}

/**
 * Puts the items a partial pull replaced into the kept lookup: each entry
 * they held loses their old records, each entry they hold gets the new ones.
 * Reads and writes only the buckets touched.
 */
async function updateLookups(store: IDBObjectStore, replaced: readonly { before: OfflineItem | undefined; after: OfflineItem }[]): Promise<void> {
  // Per entry, the item keys to drop from it and the holders to put in it.
  const changes = new Map<string, { drop: Set<string>; put: LookupHolder[] }>();
  const change = (entry: string) => {
    let c = changes.get(entry);
    if (!c) changes.set(entry, (c = { drop: new Set(), put: [] }));
    return c;
  };
  for (const { before, after } of replaced) {
    const id = rowId("items", after.id as string | number);
    const now = holdersOf(after);
    const kept = new Set(now.map(([entry]) => entry));
    for (const entry of lookupEntries(before)) if (!kept.has(entry)) change(entry).drop.add(id);
    for (const [entry, holder] of now) {
      const c = change(entry);
      c.drop.add(id);
      c.put.push(holder);
    }
  }
  const byBucket = new Map<number, string[]>();
  for (const entry of changes.keys()) {
    const n = lookupBucketOf(entry);
    const list = byBucket.get(n);
    if (list) list.push(entry);
    else byBucket.set(n, [entry]);
  }
  await Promise.all(
    [...byBucket].map(async ([n, entries]) => {
      const bucket = ((await request(store.get(n))) as LookupBucket | undefined) ?? (new Map() as LookupBucket);
      for (const entry of entries) {
        const { drop, put } = changes.get(entry)!;
        const holders = (bucket.get(entry) ?? []).filter((held) => !drop.has(rowId("items", holderKey(held))));
        holders.push(...put);
        holders.sort(byHolderKey);
        if (holders.length > 0) bucket.set(entry, holders);
        else bucket.delete(entry);
      }
      store.put(bucket, n);
    }),
  );
}

/** The answer of a barcode lookup: the item found by barcode (in that barcode's unit), else the one found by code. */
function barcodeHit(
  byBarcode: OfflineItem | undefined,
  byCode: OfflineItem | undefined,
  key: string,
): { item: OfflineItem; unitId: string | null } | null {
  if (byBarcode) {
    const entry = (byBarcode.barcodes ?? []).find((b) => b?.barcode === key);
    return { item: byBarcode, unitId: entry?.unitId ?? null };
  }
  return byCode ? { item: byCode, unitId: null } : null;
}

/** Runs `work` once the page has nothing else to do: never ahead of what the user is doing. */
function whenIdle(work: () => void): void {
  const idle = (globalThis as { requestIdleCallback?: (cb: () => void) => number }).requestIdleCallback;
  if (typeof idle === "function") idle(work);
  else setTimeout(work, 0);
}

/** One open offline database of a business. */
export class OfflineStore {
  readonly db: IDBDatabase;
  /** The items as last read or written by this handle; dropped whenever the items may have changed. */
  private items: Promise<ItemIndex> | null = null;
  /** The in-memory index once built and still current; lookups go to the kept lookup until then. */
  private ready: ItemIndex | null = null;
  /** The items of the last full pull, indexed when the items are next needed in memory. */
  private pulledItems: OfflineItem[] | null = null;
  private persons: Promise<OfflinePerson[]> | null = null;
  /** Whether the item lookups are kept built ahead of the first one (see keepLookupsReady). */
  private lookupsKept = false;
  private lookupsQueued = false;
  /** Bumped on every change, so a read that overlapped one does not fill the cache with old rows. */
  private generation = 0;
  /** Tells the other handles of this database (other pages of the program too) that a pull changed it. */
  private readonly channel: BroadcastChannel | null;

  private constructor(db: IDBDatabase) {
    this.db = db;
    this.channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(`kelvaro-offline:${db.name}`) : null;
    if (this.channel) this.channel.onmessage = () => this.forget();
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
      req.onupgradeneeded = (event) => {
        const db = req.result;
        const tx = req.transaction!;
        if (!db.objectStoreNames.contains("meta")) db.createObjectStore("meta");
        for (const { store } of Object.values(BUCKETS)) {
          if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
        }
        if (!db.objectStoreNames.contains("ops")) {
          const ops = db.createObjectStore("ops", { keyPath: "opId" });
          ops.createIndex("state", "state");
        }
        if (!db.objectStoreNames.contains(LOOKUP_STORE)) db.createObjectStore(LOOKUP_STORE);
        // An earlier layout's lookup gives way to the one built below from the items kept.
        if (db.objectStoreNames.contains(OLD_LOOKUP_STORE)) db.deleteObjectStore(OLD_LOOKUP_STORE);
        // A database of a previous version keeps its pulled rows.
        let itemsMigrated = false;
        for (const kind of Object.keys(BUCKETS) as BucketKind[]) {
          if (migrateRows(db, tx, kind) && kind === "items") itemsMigrated = true;
        }
        // Versions 2 to 4 kept the item records in the item buckets: they move to the kept lookup.
        if (!itemsMigrated && event.oldVersion >= 2 && event.oldVersion < 5) {
          const read = tx.objectStore(BUCKETS.items.store).getAll();
          read.onsuccess = () => writeItems(tx, (read.result as OfflineItem[][]).flat());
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
    this.lookupsKept = false;
    this.channel?.close();
    this.db.close();
  }

  private forget(): void {
    this.generation++;
    this.items = null;
    this.ready = null;
    this.pulledItems = null;
    this.persons = null;
    this.prepareLookups();
  }

  /**
   * Keeps the in-memory index of the items built ahead of use: built while
   * the page is idle, now and again after every change of the items, so
   * searches and lookups run in memory without waiting for the items to be read.
   */
  keepLookupsReady(): void {
    this.lookupsKept = true;
    this.prepareLookups();
  }

  private prepareLookups(): void {
    if (!this.lookupsKept || this.lookupsQueued || this.ready) return;
    this.lookupsQueued = true;
    whenIdle(() => {
      this.lookupsQueued = false;
      // A failed read is left to the lookup that needs it.
      this.itemIndex().catch(() => undefined);
    });
  }

  /**
   * Every row of one kind, in key order, read in one transaction a bucket at
   * a time, so the page can handle a key press between two buckets.
   */
  private async readAll<T>(kind: BucketKind): Promise<T[]> {
    const { store, count } = BUCKETS[kind];
    const buckets = await inTransaction(this.db, [store], "readonly", (tx) => {
      const os = tx.objectStore(store);
      return Promise.all(Array.from({ length: count }, (_, n) => request(os.get(n)) as Promise<T[] | undefined>));
    });
    return sortRows(kind, buckets.flatMap((rows) => rows ?? []));
  }

  /** Caches what `load` reads unless the rows changed meanwhile. */
  private cached<T>(current: Promise<T> | null, load: () => Promise<T>, keep: (value: Promise<T> | null) => void): Promise<T> {
    if (current) return current;
    const generation = this.generation;
    const loading = load();
    keep(loading);
    loading.then(
      () => {
        if (this.generation !== generation) keep(null);
      },
      () => keep(null),
    );
    return loading;
  }

  private itemIndex(): Promise<ItemIndex> {
    if (!this.items && this.pulledItems) {
      this.items = Promise.resolve(indexItems(this.pulledItems));
      this.pulledItems = null;
    }
    const index = this.cached(this.items, () => this.readItemIndex(), (v) => {
      this.items = v;
    });
    index.then(
      (built) => {
        if (this.items === index) this.ready = built;
      },
      () => undefined,
    );
    return index;
  }

  /**
   * The item records of the kept lookup read into a new index a slice of
   * buckets at a time, each taken in as it arrives: no one task of the page
   * reads or indexes all of them.
   */
  private async readItemIndex(): Promise<ItemIndex> {
    const index = new ItemIndex();
    await inTransaction(this.db, [LOOKUP_STORE], "readonly", (tx) => {
      const os = tx.objectStore(LOOKUP_STORE);
      return Promise.all(
        Array.from({ length: LOOKUP_BUCKETS / LOOKUP_READ_SLICE }, (_, k) =>
          (request(os.getAll(IDBKeyRange.bound(k * LOOKUP_READ_SLICE, (k + 1) * LOOKUP_READ_SLICE - 1))) as Promise<LookupBucket[]>).then(
            (buckets) => index.add(recordsIn(buckets)),
          ),
        ),
      );
    });
    return index.done();
  }

  private personList(): Promise<OfflinePerson[]> {
    return this.cached(this.persons, () => this.readAll<OfflinePerson>("persons"), (v) => {
      this.persons = v;
    });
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
    return inTransaction(
      this.db,
      ["meta"],
      "readwrite",
      async (tx) => {
        const meta = tx.objectStore("meta");
        const stored = Number(await request(meta.get("localSeq")));
        const n = (Number.isSafeInteger(stored) && stored > 0 ? stored : 0) + 1;
        meta.put(String(n), "localSeq");
        return n;
      },
      QUEUE_DURABILITY,
    );
  }

  /**
   * Applies a pull in one transaction: a full pull empties items, persons and
   * stock first; a stock row of an item replaces this installation's own
   * adjustment row of that item. The cursor is not written here. A row
   * without a valid key fails the whole pull before anything is written; a
   * reload or crash before the commit leaves the previous data whole.
   * The transaction asks for relaxed durability: the pulled rows can be
   * pulled again, so the commit does not wait for the disk to confirm.
   */
  async applyPull(response: PullResponse): Promise<void> {
    const itemRows = (response.items ?? []).map((item) => ({ ...item, barcodeList: barcodeList(item) }));
    // The last record of each key, as kept.
    const incomingItems = keyedRows("items", itemRows as OfflineItem[]);
    const grouped = {
      persons: groupRows("persons", (response.persons ?? []) as Row[]),
      stock: groupRows("stock", (response.stock ?? []) as Row[]),
    };
    const stores = [BUCKETS.items.store, BUCKETS.persons.store, BUCKETS.stock.store, LOOKUP_STORE, "meta"];
    const itemsBefore = this.items;
    const personsBefore = this.persons;
    this.forget();
    const generation = this.generation;
    try {
      await inTransaction(
        this.db,
        stores,
        "readwrite",
        async (tx) => {
          const settings = JSON.stringify(response.settings ?? {});
          if (response.full) {
            for (const kind of Object.keys(grouped) as (keyof typeof grouped)[]) {
              const store = tx.objectStore(BUCKETS[kind].store);
              store.clear();
              for (const [n, rows] of grouped[kind]) store.put([...rows.values()], n);
            }
            writeItems(tx, [...incomingItems.values()]);
            tx.objectStore("meta").put(settings, "settings");
            return;
          }
          // A partial pull rewrites only the buckets it touches, read inside this transaction.
          const writes = (Object.keys(grouped) as (keyof typeof grouped)[]).flatMap((kind) => {
            const store = tx.objectStore(BUCKETS[kind].store);
            return [...grouped[kind]].map(async ([n, incoming]) => {
              const old = ((await request(store.get(n))) as Row[] | undefined) ?? [];
              const merged = keyedRows(kind, old);
              if (kind === "stock") {
                for (const row of incoming.values()) merged.delete(rowId("stock", [row.itemId as string, ""]));
              }
              for (const [key, row] of incoming) merged.set(key, row);
              store.put([...merged.values()], n);
            });
          });
          await Promise.all([...writes, incomingItems.size > 0 ? putItems(tx, incomingItems) : undefined]);
          tx.objectStore("meta").put(settings, "settings");
        },
        { durability: "relaxed" },
      );
    } catch (error) {
      this.forget();
      throw error;
    } finally {
      this.channel?.postMessage("pull");
    }
    // Another change came in meanwhile: the next read goes to the database.
    if (this.generation !== generation) return;
    if (response.full) {
      // What was just written is the whole of the items and persons: no need to read it back.
      this.pulledItems = itemRows as OfflineItem[];
      this.persons = Promise.resolve(sortRows("persons", (response.persons ?? []) as OfflinePerson[]));
      this.prepareLookups();
      return;
    }
    // A partial pull updates what this handle already holds instead of reading it all again.
    if (itemsBefore) {
      this.items = incomingItems.size === 0 ? itemsBefore : itemsBefore.then((index) => indexItems(mergeRows("items", index.all, itemRows)));
      this.items.catch(() => this.forget());
    }
    if (personsBefore) {
      this.persons =
        grouped.persons.size === 0
          ? personsBefore
          : personsBefore.then((list) => sortRows("persons", mergeRows("persons", list, (response.persons ?? []) as OfflinePerson[])));
      this.persons.catch(() => this.forget());
    }
  }

  /**
   * The active item whose barcode is `code` (with that barcode's unit), else
   * the active item whose code is `code` (no unit), else null. Answered by
   * the in-memory index when a search has built it, else by the lookup kept
   * in the database: a scan never waits for every item to be read.
   */
  async itemByBarcode(code: string): Promise<{ item: OfflineItem; unitId: string | null } | null> {
    const key = toLatinDigits(String(code ?? "")).trim();
    if (key === "") return null;
    const index = this.ready;
    if (!index) return this.keptLookup(key);
    return barcodeHit(index.byBarcode.get(key)?.find(isActive), index.byCode.get(key)?.find(isActive), key);
  }

  /**
   * Reads the kept lookup once, for nothing, so the first scan after opening
   * finds the reading code and the database's first read behind it.
   */
  async warmLookup(): Promise<void> {
    if (!this.ready) await this.keptLookup("0");
  }

  /**
   * The lookup of `itemByBarcode` on the kept lookup: the small buckets of
   * the barcode entry and of the code entry, and the bucket of an item's
   * first entry where one of them refers to it.
   */
  private keptLookup(key: string): Promise<{ item: OfflineItem; unitId: string | null } | null> {
    return inTransaction(this.db, [LOOKUP_STORE], "readonly", async (tx) => {
      const lookups = tx.objectStore(LOOKUP_STORE);
      const holders = async (entry: string): Promise<LookupHolder[]> =>
        ((await request(lookups.get(lookupBucketOf(entry)))) as LookupBucket | undefined)?.get(entry) ?? [];
      const firstActive = async (entry: string): Promise<OfflineItem | undefined> => {
        for (const holder of await holders(entry)) {
          const item = Array.isArray(holder)
            ? ((await holders(holder[1])).find((held) => !Array.isArray(held) && held.id === holder[0]) as OfflineItem | undefined)
            : holder;
          if (isActive(item)) return item;
        }
        return undefined;
      };
      // Both read at once: a code that is not a barcode costs no second wait.
      const [byBarcode, byCode] = await Promise.all([firstActive(barcodeEntry(key)), firstActive(codeEntry(key))]);
      return barcodeHit(byBarcode, byCode, key);
    });
  }

  /** The first records of `store`, in key order, that satisfy `predicate`; at most `limit`. */
  async scan<T = unknown>(store: StoreName, predicate: (record: T) => boolean, limit: number): Promise<T[]> {
    const found: T[] = [];
    if (limit <= 0) return found;
    if (store === "items" || store === "persons" || store === "stock") {
      const rows = (
        store === "items" ? (await this.itemIndex()).sorted : store === "persons" ? await this.personList() : await this.readAll("stock")
      ) as T[];
      for (const row of rows) {
        if (predicate(row)) found.push(row);
        if (found.length >= limit) break;
      }
      return found;
    }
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

  /** The stock rows of one item, from its bucket. */
  private async stockRows(tx: IDBTransaction, itemId: string): Promise<OfflineStockRow[]> {
    const bucket = (await request(tx.objectStore(BUCKETS.stock.store).get(bucketOf("stock", itemId)))) as
      | OfflineStockRow[]
      | undefined;
    return (bucket ?? []).filter((row) => row.itemId === itemId);
  }

  /**
   * Stock of an item in thousandths: the sum over its rows (at most 1,000), or
   * only the row of `warehouseId` when one is given.
   */
  async stock(itemId: string, warehouseId?: string | null): Promise<bigint> {
    const rows = await inTransaction(this.db, [BUCKETS.stock.store], "readonly", async (tx) => {
      const own = await this.stockRows(tx, itemId);
      if (warehouseId !== undefined && warehouseId !== null) return own.filter((row) => row.warehouseId === warehouseId);
      return sortRows("stock", own).slice(0, STOCK_ROW_LIMIT);
    });
    return rows.reduce((sum, row) => sum + toBig(row.qty), 0n);
  }

  /** Adds `delta` thousandths to a stock row, creating it with "0" quantities when missing. */
  async adjustStock(itemId: string, warehouseId: string, delta: bigint | string | number): Promise<void> {
    const change = toBig(delta);
    const storeName = BUCKETS.stock.store;
    await inTransaction(this.db, [storeName], "readwrite", async (tx) => {
      const n = bucketOf("stock", itemId);
      const bucket = ((await request(tx.objectStore(storeName).get(n))) as OfflineStockRow[] | undefined) ?? [];
      const at = bucket.findIndex((row) => row.itemId === itemId && row.warehouseId === warehouseId);
      const base: OfflineStockRow = at >= 0 ? bucket[at] : { itemId, warehouseId, qty: "0", reserved: "0" };
      const next = { ...base, qty: (toBig(base.qty) + change).toString() };
      tx.objectStore(storeName).put(at >= 0 ? bucket.map((row, i) => (i === at ? next : row)) : [...bucket, next], n);
    });
  }

  /** Stores an operation; resolves once the write is committed and flushed to disk. */
  async putOp(op: OfflineOp): Promise<void> {
    await inTransaction(
      this.db,
      ["ops"],
      "readwrite",
      (tx) => {
        tx.objectStore("ops").put(op);
      },
      QUEUE_DURABILITY,
    );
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
    await inTransaction(
      this.db,
      ["ops"],
      "readwrite",
      async (tx) => {
        const store = tx.objectStore("ops");
        const current = await Promise.all([...answers.keys()].map((id) => request(store.get(id)) as Promise<OfflineOp | undefined>));
        for (const op of current) {
          if (!op || op.state === "done") continue;
          const row = answers.get(op.opId)!;
          store.put({ ...op, state: row.status === "ok" ? "done" : "failed", result: row, attempts: (op.attempts ?? 0) + 1 });
        }
      },
      QUEUE_DURABILITY,
    );
  }

  /** Puts every failed operation back to pending (attempts and result kept); returns how many. */
  async retryFailed(): Promise<number> {
    return inTransaction(
      this.db,
      ["ops"],
      "readwrite",
      async (tx) => {
        const store = tx.objectStore("ops");
        const failed = (await request(store.index("state").getAll("failed"))) as OfflineOp[];
        for (const op of failed) store.put({ ...op, state: "pending" });
        return failed.length;
      },
      QUEUE_DURABILITY,
    );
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

import { ApiError, apiRead, authStore } from "@/frame/api";
import { toPersianDigits, uuidv7 } from "@/framework/value";
import { OfflineStore, dbName } from "./db";
import { getPlatform } from "@/devices-pos/platform";
import { deviceHeaders, getDeviceId, type HostPlatform } from "./device";
import { pullResponseSchema, pushResultsSchema } from "./schemas";
import type {
  DeviceId,
  OfflineOp,
  OfflineOpType,
  PullResponse,
  PushOp,
  PushResult,
  SyncStatus,
} from "./types";

/** Operations per push request. */
export const PUSH_BATCH_SIZE = 50;
/** Default period of the synchronisation passes. */
export const SYNC_INTERVAL_MS = 30_000;

const UNREADABLE_ANSWER = "پاسخ سرور قابل خواندن نیست";

/** The service could not be reached (the transport's form of an ApiError with status 0). */
export class OfflineError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "OfflineError";
  }
}

/** True when the error means the service was unreachable. */
export function isOfflineError(error: unknown): boolean {
  return (error instanceof ApiError && error.status === 0) || error instanceof OfflineError;
}

export interface SyncTransport {
  pull(since: string | null): Promise<PullResponse>;
  push(ops: PushOp[]): Promise<PushResult[]>;
}

async function reachable<T>(call: Promise<T>): Promise<T> {
  try {
    return await call;
  } catch (error) {
    if (error instanceof ApiError && error.status === 0) throw new OfflineError(error.message);
    throw error;
  }
}

/**
 * The transport of one business: every request carries `tenantId` as
 * x-tenant-id, whichever business is selected when it is sent. With a null
 * `tenantId` the selected business is used. Answers are read through their
 * schemas: a malformed pull or push answer fails the pass like any refusal,
 * before anything is written to the store.
 */
export function createSyncTransport(
  tenantId: string | null,
  deviceId: () => DeviceId = getDeviceId,
  platform: () => HostPlatform = () => getPlatform().platform,
): SyncTransport {
  const tenant = (): { headers: Record<string, string>; noTenant: boolean } =>
    tenantId === null ? { headers: {}, noTenant: false } : { headers: { "x-tenant-id": tenantId }, noTenant: true };
  return {
    pull(since) {
      const { headers, noTenant } = tenant();
      return reachable(
        apiRead(pullResponseSchema, "/sync/pull", {
          query: { since },
          headers: { ...headers, ...deviceHeaders(deviceId(), platform()) },
          noTenant,
        }),
      );
    },
    push(ops) {
      const { headers, noTenant } = tenant();
      return reachable(apiRead(pushResultsSchema, "/sync/push", { method: "POST", body: { ops }, headers, noTenant }));
    },
  };
}

/** The transport of the selected business. */
export const syncTransport: SyncTransport = createSyncTransport(null);

export interface LocalStockEntry {
  itemId: string;
  warehouseId: string;
  /** Thousandths of the item's main unit. */
  qty: bigint | string | number;
}

export interface EnqueueOptions {
  /** Stock to subtract locally once the operation is stored. */
  localStock?: readonly LocalStockEntry[];
}

export interface SyncEngineOptions {
  /** Clock in milliseconds (default Date.now). */
  now?: () => number;
  setInterval?: (run: () => void, ms: number) => unknown;
  clearInterval?: (handle: unknown) => void;
  /** Where the browser's "online" event is listened for (default window; null: nowhere). */
  events?: Pick<EventTarget, "addEventListener" | "removeEventListener"> | null;
}

export type SyncListener = (status: SyncStatus) => void;

interface PushOutcome {
  rows: PushResult[];
  /** The service could not be reached; operations not answered stay pending. */
  unreachable: boolean;
}

function negate(qty: bigint | string | number): bigint {
  if (typeof qty === "bigint") return -qty;
  const text = String(qty).trim();
  if (!/^-?\d+$/.test(text)) throw new Error(`مقدار نامعتبر: ${text}`);
  return -BigInt(text);
}

function wireOp(op: OfflineOp): PushOp {
  const sent: PushOp = {
    opId: op.opId,
    type: op.type,
    deviceId: op.deviceId,
    createdAt: op.createdAt,
    payload: op.payload,
  };
  if (op.type === "sale" && op.localNumber !== undefined) sent.localNumber = op.localNumber;
  return sent;
}

/**
 * Pushes queued operations and pulls master data for one business. An
 * operation leaves "pending" only on the service's answer row for its opId.
 */
export class SyncEngine {
  readonly store: OfflineStore;
  readonly transport: SyncTransport;
  readonly deviceId: DeviceId;

  private status: SyncStatus = { online: true, pending: 0, failed: 0, lastPullAt: null, syncing: false };
  private readonly listeners = new Set<SyncListener>();
  private emitting: Promise<void> = Promise.resolve();
  private running: Promise<void> | null = null;
  private pushing: Promise<PushOutcome> | null = null;
  private timer: unknown = null;
  private onOnline: (() => void) | null = null;

  private readonly now: () => number;
  private readonly setTimer: (run: () => void, ms: number) => unknown;
  private readonly clearTimer: (handle: unknown) => void;
  private readonly events: SyncEngineOptions["events"];

  constructor(store: OfflineStore, transport: SyncTransport, deviceId: DeviceId, options: SyncEngineOptions = {}) {
    this.store = store;
    this.transport = transport;
    this.deviceId = deviceId;
    this.now = options.now ?? Date.now;
    this.setTimer = options.setInterval ?? ((run, ms) => setInterval(run, ms));
    this.clearTimer = options.clearInterval ?? ((handle) => clearInterval(handle as ReturnType<typeof setInterval>));
    this.events = options.events !== undefined ? options.events : typeof window !== "undefined" ? window : null;
  }

  get current(): SyncStatus {
    return { ...this.status };
  }

  /** Adds a listener and calls it at once with the current status; returns its remover. */
  subscribe(listener: SyncListener): () => void {
    this.listeners.add(listener);
    listener(this.current);
    return () => {
      this.listeners.delete(listener);
    };
  }

  /**
   * Merges `patch` into the status, recounts pending and failed operations
   * and tells every listener. Emits run one after another, so a slow count
   * never overwrites a newer one.
   */
  emit(patch: Partial<SyncStatus> = {}): Promise<void> {
    const run = this.emitting.then(async () => {
      Object.assign(this.status, patch);
      try {
        const [pending, failed] = await Promise.all([this.store.countOps("pending"), this.store.countOps("failed")]);
        this.status.pending = pending;
        this.status.failed = failed;
      } catch {
        // The counts stay as they were; the next emit tries again.
      }
      const snapshot = this.current;
      for (const listener of [...this.listeners]) {
        try {
          listener(snapshot);
        } catch {
          // One faulty listener does not keep the others uninformed.
        }
      }
    });
    this.emitting = run;
    return run;
  }

  /** The next temporary sale number: "T", the device id's last four characters, "-", n in Persian digits. */
  async nextLocalNumber(): Promise<string> {
    const n = await this.store.nextSeq();
    return `T${this.deviceId.slice(-4).toUpperCase()}-${toPersianDigits(n)}`;
  }

  /** Queues an operation (no network); local stock entries are subtracted once it is stored. */
  async enqueue<P>(type: OfflineOpType, payload: P, options: EnqueueOptions = {}): Promise<OfflineOp<P>> {
    const at = this.now();
    const deltas = (options.localStock ?? []).map((entry) => ({ ...entry, delta: negate(entry.qty) }));
    const op: OfflineOp<P> = {
      opId: uuidv7(at),
      type,
      deviceId: this.deviceId,
      createdAt: new Date(at).toISOString(),
      payload,
      state: "pending",
      attempts: 0,
    };
    if (type === "sale") op.localNumber = await this.nextLocalNumber();
    await this.store.putOp(op);
    for (const entry of deltas) {
      try {
        await this.store.adjustStock(entry.itemId, entry.warehouseId, entry.delta);
      } catch {
        // The operation is stored; the local stock figure is only a guide
        // until the next pull reports the item's stock.
      }
    }
    await this.emit();
    return op;
  }

  /** Pushes the pending operations, oldest first, in batches; resolves with the answer rows received. */
  async flush(): Promise<PushResult[]> {
    return (await this.push()).rows;
  }

  /** One push at a time: a second caller shares the running one, so nothing goes out twice. */
  private push(): Promise<PushOutcome> {
    if (!this.pushing) {
      const run = this.pushPending();
      this.pushing = run;
      const done = () => {
        if (this.pushing === run) this.pushing = null;
      };
      run.then(done, done);
    }
    return this.pushing;
  }

  private async pushPending(): Promise<PushOutcome> {
    const pending = await this.store.ops("pending");
    const rows: PushResult[] = [];
    if (pending.length === 0) return { rows, unreachable: false };
    for (let start = 0; start < pending.length; start += PUSH_BATCH_SIZE) {
      const batch = pending.slice(start, start + PUSH_BATCH_SIZE);
      let answer: unknown;
      try {
        answer = await this.transport.push(batch.map(wireOp));
      } catch (error) {
        if (isOfflineError(error)) {
          await this.emit({ online: false });
          return { rows, unreachable: true };
        }
        throw error;
      }
      // Without a list no operation was answered: all stay pending.
      if (!Array.isArray(answer)) throw new Error(UNREADABLE_ANSWER);
      rows.push(...(answer as PushResult[]));
      await this.store.applyPushResults(batch, answer as PushResult[]);
    }
    await this.emit({ online: true });
    return { rows, unreachable: false };
  }

  /** Pulls changed master data since the stored cursor. */
  async pull(): Promise<void> {
    const since = await this.store.getMeta<string>("cursor");
    let response: PullResponse;
    try {
      response = await this.transport.pull(since);
    } catch (error) {
      if (isOfflineError(error)) {
        await this.emit({ online: false });
        return;
      }
      throw error;
    }
    if (!response || typeof response !== "object") throw new Error(UNREADABLE_ANSWER);
    await this.store.applyPull(response);
    const cursor = response.cursor ?? null;
    await this.store.setMeta("cursor", cursor);
    await this.emit({ online: true, lastPullAt: cursor });
  }

  /** One pass: push, then pull unless the push found the service unreachable. Single-flight. */
  sync(): Promise<void> {
    if (this.running) return this.running;
    const pass = (async () => {
      try {
        await this.emit({ syncing: true });
        const pushed = await this.push();
        if (!pushed.unreachable) await this.pull();
      } finally {
        await this.emit({ syncing: false });
      }
    })();
    this.running = pass;
    const done = () => {
      if (this.running === pass) this.running = null;
    };
    pass.then(done, done);
    return pass;
  }

  /** Resolves once the pass and the push under way, if any, have ended (however they ended). */
  async settled(): Promise<void> {
    await Promise.allSettled([this.running, this.pushing]);
  }

  /** Puts every failed operation back to pending and emits. */
  async retryFailed(): Promise<void> {
    await this.store.retryFailed();
    await this.emit();
  }

  /** Runs a pass now, then every `interval` ms and whenever the browser reports the network back. */
  start(interval: number = SYNC_INTERVAL_MS): void {
    this.stop();
    const pass = () => {
      this.sync().catch(() => undefined);
    };
    this.timer = this.setTimer(pass, interval);
    if (this.events) {
      this.onOnline = pass;
      this.events.addEventListener("online", pass);
    }
    pass();
  }

  /** Ends the periodic passes and the reaction to the network coming back. */
  stop(): void {
    if (this.timer !== null) this.clearTimer(this.timer);
    this.timer = null;
    if (this.onOnline && this.events) this.events.removeEventListener("online", this.onOnline);
    this.onOnline = null;
  }
}

interface EngineSlot {
  tenantId: string;
  /** The business's offline store, open before the engine's first pull is answered (null: it would not open). */
  store: Promise<OfflineStore | null>;
  promise: Promise<SyncEngine | null>;
  engine: SyncEngine | null;
  retired: boolean;
}

let slot: EngineSlot | null = null;
/** Businesses whose first pull was refused (403): no engine until the page is loaded again. */
const refused = new Set<string>();
/**
 * Per business, the end of what its retired engines still had under way. A
 * push already sent keeps its operations pending until its answer arrives; an
 * engine made again for the business meanwhile would send them a second time.
 */
const winding = new Map<string, Promise<void>>();

function retire(old: EngineSlot): void {
  old.retired = true;
  const engine = old.engine;
  if (!engine) return;
  engine.stop();
  const before = winding.get(old.tenantId);
  // Its store is closed once nothing of the engine runs any more.
  const done = Promise.all([before, engine.settled()])
    .then(() => engine.store.close())
    .catch(() => undefined);
  winding.set(old.tenantId, done);
  void done.then(() => {
    if (winding.get(old.tenantId) === done) winding.delete(old.tenantId);
  });
}

async function openEngine(own: EngineSlot): Promise<SyncEngine | null> {
  const store = await own.store;
  if (!store) {
    // Works online only; the next call tries to open again.
    if (slot === own) slot = null;
    return null;
  }
  const deviceId = getDeviceId();
  const engine = new SyncEngine(store, createSyncTransport(own.tenantId, () => deviceId), deviceId);
  try {
    await engine.pull();
  } catch (error) {
    if (error instanceof ApiError && error.status === 403) {
      refused.add(own.tenantId);
      store.close();
      return null;
    }
    // Any other failure of the first pull: the periodic passes try again.
  }
  // The first push waits for the business's previous engine to finish its own.
  await winding.get(own.tenantId);
  if (own.retired) return engine;
  own.engine = engine;
  engine.start();
  return engine;
}

/**
 * The engine of the selected business, or null (no business, no IndexedDB,
 * the database would not open, or the first pull was refused with 403).
 * Calls for the same business share one engine; a call for another business
 * stops the previous engine for good. An engine made again for a business
 * pushes nothing before the business's retired engine has finished its pass.
 */
export function getSyncEngine(): Promise<SyncEngine | null> {
  const tenantId = authStore.tenant();
  if (!tenantId || typeof indexedDB === "undefined" || !indexedDB) return Promise.resolve(null);
  if (slot && slot.tenantId === tenantId) return slot.promise;
  if (slot) retire(slot);
  slot = null;
  if (refused.has(tenantId)) return Promise.resolve(null);
  const own: EngineSlot = { tenantId, store: Promise.resolve(null), promise: Promise.resolve(null), engine: null, retired: false };
  slot = own;
  own.store = OfflineStore.open(dbName(tenantId)).catch(() => null);
  own.promise = openEngine(own);
  return own.promise;
}

/**
 * The offline store of the selected business as soon as it is open, without
 * waiting for the engine's first pull (which waits on the service), or null
 * where `getSyncEngine` gives no engine. Starts the engine like it.
 */
export async function getOfflineStore(): Promise<OfflineStore | null> {
  const engine = getSyncEngine();
  const own = slot;
  if (!own || own.tenantId !== authStore.tenant()) return (await engine)?.store ?? null;
  const store = await own.store;
  // A business whose first pull was refused, or one left meanwhile, has no store to read.
  return store && !own.retired && !refused.has(own.tenantId) ? store : null;
}

/** Stops and forgets every engine, as a page load would (for tests). */
export function resetSyncEngines(): void {
  if (slot) retire(slot);
  slot = null;
  refused.clear();
  winding.clear();
}

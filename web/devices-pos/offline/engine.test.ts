import { IDBFactory } from "fake-indexeddb";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { authStore } from "@/frame/api";
import { seedSession, stubApi, stubError, stubNetworkError, testAuth, waitLong, type StubCall } from "@/test";
import { OfflineStore } from "./db";
import { createSyncTransport, getOfflineStore, getSyncEngine, resetSyncEngines, SyncEngine, type SyncEngineOptions } from "./engine";
import type { OfflineOp, PushOp, PushResult, SyncStatus } from "./types";

const BIZ = "biz-engine";
const DEVICE = "0123456789abcdef0123456789ab3f9a";

let factory: IDBFactory;
let stores: OfflineStore[];
let clock: number;

async function openStore(): Promise<OfflineStore> {
  const store = await OfflineStore.open(`kelvaro-${BIZ}`, factory);
  stores.push(store);
  return store;
}

/** An engine on the test's database; the clock moves 1 ms per reading so queued operations have distinct times. */
async function makeEngine(options: SyncEngineOptions = {}, store?: OfflineStore): Promise<SyncEngine> {
  return new SyncEngine(store ?? (await openStore()), createSyncTransport(BIZ, () => DEVICE, () => "windows"), DEVICE, {
    now: () => clock++,
    events: null,
    ...options,
  });
}

const emptyPull = (cursor = "c1") => ({ full: false, items: [], persons: [], stock: [], settings: {}, cursor });

/** A push stub answering "ok" for every operation sent, unless `answer` says otherwise. */
function stubPush(answer: (ops: PushOp[], call: number) => unknown = (ops) => ops.map((o) => ({ opId: o.opId, status: "ok" }))) {
  let n = 0;
  return stubApi("post", "/sync/push", (call: StubCall) => answer((call.body as { ops: PushOp[] }).ops, ++n));
}

const sentIds = (calls: StubCall[]) => calls.map((c) => (c.body as { ops: PushOp[] }).ops.map((o) => o.opId));

beforeEach(() => {
  factory = new IDBFactory();
  stores = [];
  clock = Date.UTC(2025, 0, 1);
  seedSession(testAuth, BIZ);
});
afterEach(() => {
  for (const s of stores) s.close();
});

describe("queuing", () => {
  it("stores a pending sale with a temporary number and subtracts local stock, without the network", async () => {
    const engine = await makeEngine();
    for (let i = 0; i < 4; i++) await engine.enqueue("field-visit", { i });
    const sale = await engine.enqueue("sale", { opId: "key-1", total: "120000" }, { localStock: [{ itemId: "it", warehouseId: "", qty: 24000n }] });

    expect(sale).toMatchObject({ type: "sale", deviceId: DEVICE, state: "pending", attempts: 0, localNumber: "T3F9A-۱" });
    expect(sale.opId).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-7/);
    expect(sale.createdAt).toBe("2025-01-01T00:00:00.004Z");
    expect(await engine.nextLocalNumber()).toBe("T3F9A-۲");
    expect(await engine.store.stock("it", "")).toBe(-24000n);
    const visits = await engine.store.ops("pending");
    expect(visits[0]).not.toHaveProperty("localNumber");
    expect(engine.current).toMatchObject({ pending: 5, failed: 0 });
  });

  it("numbers sales from TWSER- when the device has no stored id", async () => {
    const engine = new SyncEngine(await openStore(), createSyncTransport(BIZ), "browser", { events: null });
    expect((await engine.enqueue("sale", {})).localNumber).toBe("TWSER-۱");
  });

  it("loses nothing across a reload: a new engine over the same database sends every queued operation once", async () => {
    const first = await makeEngine();
    const queued: OfflineOp[] = [];
    for (let i = 0; i < 3; i++) queued.push(await first.enqueue("sale", { n: i }));
    first.store.close();

    const second = await makeEngine({}, await openStore());
    expect((await second.store.ops("pending")).map((o) => o.opId)).toEqual(queued.map((o) => o.opId));
    expect((await second.enqueue("sale", {})).localNumber).toBe("T3F9A-۴");

    const pushes = stubPush();
    await second.flush();
    expect(sentIds(pushes)).toEqual([[...queued.map((o) => o.opId), expect.any(String)]]);
    expect(await second.store.countOps("done")).toBe(4);
    expect(await second.flush()).toEqual([]);
    expect(pushes).toHaveLength(1);
  });
});

describe("push", () => {
  it("sends 120 operations in batches of 50, 50 and 20, oldest first, with only the wire fields", async () => {
    const engine = await makeEngine();
    const queued: OfflineOp[] = [];
    for (let i = 0; i < 120; i++) queued.push(await engine.enqueue(i === 0 ? "sale" : "field-visit", { i }));
    const pushes = stubPush();

    const rows = await engine.flush();

    const ids = queued.map((o) => o.opId);
    expect(sentIds(pushes)).toEqual([ids.slice(0, 50), ids.slice(50, 100), ids.slice(100)]);
    expect(rows).toHaveLength(120);
    const first = (pushes[0].body as { ops: PushOp[] }).ops[0];
    expect(Object.keys(first).sort()).toEqual(["createdAt", "deviceId", "localNumber", "opId", "payload", "type"]);
    expect(pushes.every((c) => c.headers.get("x-tenant-id") === BIZ && c.headers.get("authorization") === `Bearer ${testAuth.accessToken}`)).toBe(true);
    expect(await engine.store.countOps("done")).toBe(120);
    expect(engine.current).toMatchObject({ online: true, pending: 0 });
  });

  it("leaves the rest pending and turns offline when a batch cannot reach the service", async () => {
    const engine = await makeEngine();
    for (let i = 0; i < 120; i++) await engine.enqueue("sale", { i });
    const pushes = stubPush((ops, n) => (n === 2 ? HttpResponse.error() : ops.map((o) => ({ opId: o.opId, status: "ok" }))));

    const rows = await engine.flush();

    expect(pushes).toHaveLength(2);
    expect(rows).toHaveLength(50);
    expect(await engine.store.countOps("pending")).toBe(70);
    expect(engine.current).toMatchObject({ online: false, pending: 70 });
    const pending = await engine.store.ops("pending");
    expect(pending.every((o) => o.attempts === 0)).toBe(true);
  });

  it("changes an operation only on the service's row for its opId", async () => {
    const engine = await makeEngine();
    const [ok, rejected, unanswered] = [await engine.enqueue("sale", {}), await engine.enqueue("sale", {}), await engine.enqueue("sale", {})];
    const stranger: PushResult = { opId: "not-in-batch", status: "ok" };
    stubPush(() => [
      { opId: ok.opId, status: "ok", invoiceId: "inv-1" },
      { opId: rejected.opId, status: "error", message: "کالا یافت نشد" },
      stranger,
    ]);

    await engine.flush();

    const byId = new Map((await engine.store.ops()).map((o) => [o.opId, o]));
    expect(byId.get(ok.opId)).toMatchObject({ state: "done", attempts: 1, result: { invoiceId: "inv-1" } });
    expect(byId.get(rejected.opId)).toMatchObject({ state: "failed", attempts: 1, result: { status: "error" } });
    expect(byId.get(unanswered.opId)).toMatchObject({ state: "pending", attempts: 0 });
    expect(byId.has("not-in-batch")).toBe(false);
    expect(engine.current).toMatchObject({ pending: 1, failed: 1 });
  });

  it("sends a failed operation again after retryFailed", async () => {
    const engine = await makeEngine();
    const op = await engine.enqueue("sale", {});
    stubPush((ops) => ops.map((o) => ({ opId: o.opId, status: "rejected" })));
    stubApi("get", "/sync/pull", emptyPull());
    await engine.sync();
    expect(engine.current).toMatchObject({ failed: 1, pending: 0 });

    await engine.retryFailed();
    expect(engine.current).toMatchObject({ failed: 0, pending: 1 });
    const [again] = await engine.store.ops("pending");
    expect(again).toMatchObject({ attempts: 1, result: { status: "rejected" } });

    const pushes = stubPush();
    await engine.sync();
    expect(sentIds(pushes)).toEqual([[op.opId]]);
    expect((await engine.store.ops("done"))[0].attempts).toBe(2);
  });

  it.each([
    ["a refused request", () => stubError("post", "/sync/push", 500, { message: "خطای داخلی" })],
    ["an answer that is not a list", () => stubApi("post", "/sync/push", { ok: true })],
  ])("ends with the error on %s, leaving everything pending", async (_case, stub) => {
    const engine = await makeEngine();
    await engine.enqueue("sale", {});
    const pulls = stubApi("get", "/sync/pull", emptyPull());
    stub();
    await expect(engine.sync()).rejects.toBeInstanceOf(Error);
    expect(pulls).toHaveLength(0);
    expect(engine.current).toMatchObject({ pending: 1, syncing: false, online: true });
  });
});

describe("pull and passes", () => {
  it("pulls without since first, then sends the cursor, with the device headers of the engine's business", async () => {
    const engine = await makeEngine();
    // Another business selected later changes nothing for this engine.
    authStore.setTenant("someone-else");
    const pulls = stubApi("get", "/sync/pull", (call) => emptyPull(call.url.searchParams.has("since") ? "c2" : "c1"));

    await engine.pull();
    await engine.pull();

    expect(pulls.map((c) => c.url.searchParams.get("since"))).toEqual([null, "c1"]);
    const headers = pulls[0].headers;
    expect(headers.get("x-tenant-id")).toBe(BIZ);
    expect(headers.get("x-device-id")).toBe(DEVICE);
    expect(decodeURIComponent(headers.get("x-device-name")!)).toBe("ویندوز");
    expect(headers.get("x-device-platform")).toBe("windows");
    expect(engine.current.lastPullAt).toBe("c2");
    expect(await engine.store.getMeta("cursor")).toBe("c2");
  });

  const pen = { id: "pen", code: "P1", name: "خودکار", isActive: true, searchKey: "خودکار p1", barcodes: [{ barcode: "626001", unitId: null }] };
  it.each<[string, Record<string, unknown>]>([
    ["an item without its id", { items: [{ code: "X1", name: "بی‌شناسه" }] }],
    ["a barcode entry without its text", { items: [{ ...pen, barcodes: [{ unitId: null }] }] }],
    ["a stock quantity that is not whole thousandths", { stock: [{ itemId: "pen", warehouseId: "w1", qty: "1.5", reserved: "0" }] }],
    ["a list of items that is an object", { items: { pen } }],
    ["no cursor", { cursor: undefined }],
  ])("refuses a pull page with %s whole: nothing written, the cursor and the queue untouched", async (_case, change) => {
    const engine = await makeEngine();
    stubApi("get", "/sync/pull", { ...emptyPull("c1"), full: true, items: [pen] }, { once: true });
    await engine.pull();
    await engine.enqueue("sale", {});

    // A full page: were it applied, the pen would be gone.
    stubApi("get", "/sync/pull", { ...emptyPull("c2"), full: true, ...change });
    await expect(engine.pull()).rejects.toThrow("پاسخ سرور قابل خواندن نیست");

    expect(await engine.store.getMeta("cursor")).toBe("c1");
    expect((await engine.store.itemByBarcode("626001"))?.item.id).toBe("pen");
    expect(engine.current).toMatchObject({ lastPullAt: "c1", pending: 1, failed: 0 });
    expect((await engine.store.ops("pending")).map((o) => o.attempts)).toEqual([0]);
  });

  it("still pulls when offline with nothing queued, and comes back online", async () => {
    const engine = await makeEngine();
    stubNetworkError("get", "/sync/pull");
    await engine.sync();
    expect(engine.current).toMatchObject({ online: false, syncing: false, lastPullAt: null });

    stubApi("get", "/sync/pull", emptyPull("c9"));
    await engine.sync();
    expect(engine.current).toMatchObject({ online: true, lastPullAt: "c9" });
  });

  it("skips the pull when the push of the same pass found the service unreachable", async () => {
    const engine = await makeEngine();
    await engine.enqueue("sale", {});
    stubNetworkError("post", "/sync/push");
    const pulls = stubApi("get", "/sync/pull", emptyPull());
    await engine.sync();
    expect(pulls).toHaveLength(0);
    expect(engine.current).toMatchObject({ online: false, pending: 1 });
  });

  it("runs one pass for two concurrent sync calls and reports syncing while it runs", async () => {
    const engine = await makeEngine();
    await engine.enqueue("sale", {});
    const seen: SyncStatus[] = [];
    engine.subscribe((s) => seen.push(s));
    const pushes = stubPush();
    const pulls = stubApi("get", "/sync/pull", emptyPull());

    const a = engine.sync();
    const b = engine.sync();
    expect(b).toBe(a);
    await Promise.all([a, b]);

    expect(pushes).toHaveLength(1);
    expect(pulls).toHaveLength(1);
    expect(seen.some((s) => s.syncing)).toBe(true);
    expect(seen.at(-1)).toMatchObject({ syncing: false, pending: 0, online: true });

    await engine.sync();
    expect(pulls).toHaveLength(2);
  });

  it("passes on the timer and on the network-back event until stopped", async () => {
    let tick: (() => void) | null = null;
    const events = new EventTarget();
    const engine = await makeEngine({
      events,
      setInterval: (run, ms) => {
        expect(ms).toBe(30_000);
        tick = run;
        return 1;
      },
      clearInterval: () => {
        tick = null;
      },
    });
    const pulls = stubApi("get", "/sync/pull", emptyPull());

    // Each trigger starts a pass at once; a trigger that came while the
    // previous pass still ran would share it, so each pass is let end first.
    engine.start();
    await engine.settled();
    expect(pulls).toHaveLength(1);
    tick!();
    await engine.settled();
    expect(pulls).toHaveLength(2);
    events.dispatchEvent(new Event("online"));
    await engine.settled();
    expect(pulls).toHaveLength(3);

    engine.stop();
    expect(tick).toBeNull();
    events.dispatchEvent(new Event("online"));
    await new Promise((r) => setTimeout(r, 20));
    expect(pulls).toHaveLength(3);
  });
});

describe("getSyncEngine", () => {
  let n = 0;
  const uniqueBiz = () => `biz-get-${Date.now()}-${++n}`;

  afterEach(() => {
    resetSyncEngines();
    vi.unstubAllGlobals();
  });

  it("gives null without a business or without IndexedDB", async () => {
    seedSession(testAuth, null);
    expect(await getSyncEngine()).toBeNull();
    seedSession(testAuth, uniqueBiz());
    vi.stubGlobal("indexedDB", undefined);
    expect(await getSyncEngine()).toBeNull();
  });

  it("shares one engine per business and stops it for good when another business is selected", async () => {
    const [first, second] = [uniqueBiz(), uniqueBiz()];
    const pulls = stubApi("get", "/sync/pull", emptyPull());
    const forTenant = (t: string) => pulls.filter((c) => c.headers.get("x-tenant-id") === t).length;

    seedSession(testAuth, first);
    const [a, b] = await Promise.all([getSyncEngine(), getSyncEngine()]);
    expect(a).not.toBeNull();
    expect(b).toBe(a);
    expect(await getSyncEngine()).toBe(a);
    // The first pull, then the first periodic pass.
    await a!.settled();
    expect(forTenant(first)).toBe(2);
    expect(pulls[0].url.searchParams.has("since")).toBe(false);

    seedSession(testAuth, second);
    const c = await getSyncEngine();
    expect(c).not.toBe(a);
    // The network-back event must find no pass running, or it shares that one.
    await c!.settled();
    expect(forTenant(second)).toBe(2);

    window.dispatchEvent(new Event("online"));
    await c!.settled();
    expect(forTenant(second)).toBe(3);
    await a!.settled();
    expect(forTenant(first)).toBe(2);
  });

  it("sends a queued batch once when the business is selected again while its push awaits the answer", async () => {
    const [a, b] = [uniqueBiz(), uniqueBiz()];
    const pulls = stubApi("get", "/sync/pull", emptyPull());
    const pullsOf = (t: string) => pulls.filter((c) => c.headers.get("x-tenant-id") === t).length;
    let answer!: () => void;
    const answered = new Promise<void>((resolve) => (answer = resolve));
    // The service holds its answer to the push until the test lets it go.
    const pushes = stubPush((ops) => answered.then(() => ops.map((o) => ({ opId: o.opId, status: "ok" }))));

    seedSession(testAuth, a);
    const first = (await getSyncEngine())!;
    await first.sync();
    const sale = await first.enqueue("sale", { n: 1 });
    const closed = vi.spyOn(first.store, "close");
    const pass = first.sync();
    await vi.waitFor(() => expect(pushes).toHaveLength(1), waitLong);

    // A to B and back to A before the answer.
    seedSession(testAuth, b);
    await getSyncEngine();
    seedSession(testAuth, a);
    let ready = false;
    const again = getSyncEngine().then((engine) => {
      ready = true;
      return engine!;
    });
    // The new engine's first pull goes out; its first push waits for the answer.
    await vi.waitFor(() => expect(pullsOf(a)).toBe(3), waitLong);
    await new Promise((r) => setTimeout(r, 30));
    expect(pushes).toHaveLength(1);
    expect(ready).toBe(false);
    expect(closed).not.toHaveBeenCalled();

    answer();
    const second = await again;
    expect(second).not.toBe(first);
    await pass;
    expect(closed).toHaveBeenCalled();
    await second.sync();
    expect(sentIds(pushes)).toEqual([[sale.opId]]);
    expect((await second.store.ops()).map((o) => [o.opId, o.state])).toEqual([[sale.opId, "done"]]);
  });

  it("gives null for a business whose first pull is refused with 403, until the page is loaded again", async () => {
    seedSession(testAuth, uniqueBiz());
    const pulls = stubError("get", "/sync/pull", 403, { code: "FORBIDDEN", message: "دسترسی ندارید" });
    expect(await getSyncEngine()).toBeNull();
    expect(await getSyncEngine()).toBeNull();
    expect(pulls).toHaveLength(1);
  });

  it("gives the offline store while the first pull still waits on the service, the engine's own store", async () => {
    seedSession(testAuth, uniqueBiz());
    let answer!: () => void;
    const answered = new Promise<void>((resolve) => (answer = resolve));
    stubApi("get", "/sync/pull", async () => (await answered, emptyPull()));
    const store = await getOfflineStore();
    expect(store).not.toBeNull();
    expect(await store!.itemByBarcode("1")).toBeNull();
    answer();
    const engine = await getSyncEngine();
    expect(engine!.store).toBe(store);
    await engine!.settled();
  });

  it("gives no offline store for a business whose first pull is refused, nor without a business", async () => {
    seedSession(testAuth, uniqueBiz());
    stubError("get", "/sync/pull", 403, { code: "FORBIDDEN", message: "دسترسی ندارید" });
    expect(await getSyncEngine()).toBeNull();
    expect(await getOfflineStore()).toBeNull();
    seedSession(testAuth, null);
    expect(await getOfflineStore()).toBeNull();
  });

  it("keeps the engine when the first pull fails otherwise", async () => {
    seedSession(testAuth, uniqueBiz());
    stubNetworkError("get", "/sync/pull");
    const engine = await getSyncEngine();
    expect(engine).not.toBeNull();
    // The first periodic pass is under way; wait for it (it shares the running pass).
    await engine!.sync();
    expect(engine!.current.online).toBe(false);
  });
});

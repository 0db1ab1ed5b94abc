// The point of sale under faults: a seeded day of sales through the real page
// with network cuts, lost answers, service errors, cancelled sales and
// reloads, against a stub that books once per key; and a restart while the
// service is unreachable.
import { describe, expect, it } from "vitest";
import type { Page, Route } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { toPersianDigits } from "@/framework/value";
import { E2E_API_BASE, stubService, useSiteAndBrowser } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

// ---- the shop ---------------------------------------------------------------

const ITEMS = [
  { ...pen, id: "pen", name: "خودکار", salePrice: "10000", barcode: "626001" },
  { ...pen, id: "notebook", code: "N1", name: "دفتر", salePrice: "35000", barcode: "626002" },
  { ...pen, id: "eraser", code: "E1", name: "پاک‌کن", salePrice: "4000", barcode: "626003" },
];

const pull = {
  full: true,
  items: ITEMS.map(({ barcode, ...item }) => ({
    ...item,
    isActive: true,
    searchKey: `${item.name} ${item.code}`.toLowerCase(),
    barcodes: [{ barcode, unitId: null }],
  })),
  persons: [],
  stock: [],
  settings: {},
  cursor: "c1",
};

const DEVICE_ID = "0123456789abcdef0123456789abcdef";
const TEMP_PREFIX = "TCDEF-";

interface SaleLine {
  itemId: string;
  qty: string;
}

interface SaleBody {
  opId: string;
  approvalId?: string;
  lines: (SaleLine & { unitPrice: string })[];
}

/** What a key came with, without the key itself: a key must never come with two. */
function bodyText(body: SaleBody): string {
  const { opId: _opId, approvalId: _approval, ...rest } = body;
  return JSON.stringify(rest);
}

const linesOf = (body: SaleBody): SaleLine[] => body.lines.map((l) => ({ itemId: l.itemId, qty: l.qty }));

/**
 * The service as the point of sale needs it, booking each sale once per key:
 * a key it has booked is answered with the first booking. `fault` decides the
 * fate of the next POST /invoices/quick.
 */
async function shopService(page: Page) {
  const service = await stubService(page, {
    "GET /tenant": agencyContext({ archetypes: ["N"] }),
    ...frameAnswers(pull),
    ...counterAnswers,
    ...Object.fromEntries(ITEMS.map(({ barcode, ...item }) => [`GET /items/barcode/${barcode}`, { item, unitId: null }])),
  });

  const bookings = new Map<string, { number: number; lines: SaleLine[]; via: "online" | "push" }>();
  const bodies = new Map<string, Set<string>>();
  const state = {
    /** What the service does with the next sale it is sent. */
    fault: "none" as "none" | "lost" | "error-booked" | "error",
    /** What it did with the last one. */
    last: null as null | { key: string; outcome: "answered" | "lost" | "error"; number?: number },
  };
  /** Every sale the page sent, also those the cut connection never let through. */
  const quick: { body: SaleBody; unreachable: boolean }[] = [];
  /** Every push that reached the service. */
  const pushes: { ops: { opId: string; payload: SaleBody; localNumber: string }[] }[] = [];

  const see = (body: SaleBody) => {
    const seen = bodies.get(body.opId) ?? new Set<string>();
    seen.add(bodyText(body));
    bodies.set(body.opId, seen);
  };
  const book = (body: SaleBody, via: "online" | "push") => {
    const found = bookings.get(body.opId);
    if (found) return found;
    const booking = { number: 1000 + bookings.size + 1, lines: linesOf(body), via };
    bookings.set(body.opId, booking);
    return booking;
  };
  const json = (route: Route, status: number, body: unknown) =>
    route.fulfill({
      status,
      headers: { "access-control-allow-origin": "*" },
      contentType: "application/json",
      body: JSON.stringify(body),
    });

  await page.route(`${E2E_API_BASE}/invoices/quick`, async (route) => {
    if (route.request().method() === "OPTIONS") return route.fallback();
    const body = route.request().postDataJSON() as SaleBody;
    quick.push({ body, unreachable: !service.reachable });
    see(body);
    if (!service.reachable) return route.abort("internetdisconnected");
    const fault = state.fault;
    state.fault = "none";
    if (fault === "error") {
      state.last = { key: body.opId, outcome: "error" };
      return json(route, 500, { message: "خطای سرور" });
    }
    const booking = book(body, "online");
    if (fault === "lost") {
      state.last = { key: body.opId, outcome: "lost" };
      return route.abort("connectionreset");
    }
    if (fault === "error-booked") {
      state.last = { key: body.opId, outcome: "error" };
      return json(route, 500, { message: "خطای سرور" });
    }
    state.last = { key: body.opId, outcome: "answered", number: booking.number };
    const total = body.lines.reduce((sum, l) => sum + BigInt(l.unitPrice) * BigInt(l.qty), 0n).toString();
    return json(route, 200, {
      id: `inv-${booking.number}`,
      type: "sale",
      status: "final",
      number: booking.number,
      person: null,
      lines: body.lines.map((l) => ({ description: l.itemId, qty: l.qty, unitPrice: l.unitPrice, lineTotal: "0" })),
      lineDiscount: "0",
      discount: "0",
      taxTotal: "0",
      total,
      paidAmount: total,
    });
  });

  // A pushed sale is known by the key in its payload: booked once, whether it came online or queued.
  const pushed = new Map<string, { key: string; localNumber: string }>();
  await page.route(`${E2E_API_BASE}/sync/push`, async (route) => {
    if (route.request().method() === "OPTIONS") return route.fallback();
    if (!service.reachable) return route.abort("internetdisconnected");
    const { ops } = route.request().postDataJSON() as { ops: { opId: string; payload: SaleBody; localNumber: string }[] };
    pushes.push({ ops });
    for (const op of ops) {
      see(op.payload);
      book(op.payload, "push");
      pushed.set(op.opId, { key: op.payload.opId, localNumber: op.localNumber });
    }
    return json(route, 200, ops.map((op) => ({ opId: op.opId, status: "ok" })));
  });

  return { service, state, bookings, bodies, pushed, quick, pushes };
}

// ---- the cashier --------------------------------------------------------------

/** A small seeded generator (mulberry32), so a failing day can be replayed. */
function seeded(seed: number) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n: number) => Math.floor(next() * n), pick: <T,>(list: readonly T[]) => list[Math.floor(next() * list.length)] };
}

const barcodeBox = (page: Page) => page.getByPlaceholder("اسکن بارکد و Enter");
const settlement = (page: Page) => page.getByRole("dialog", { name: "دریافت وجه" });
const confirmButton = (page: Page) => settlement(page).getByRole("button", { name: /ثبت نهایی/ });
const syncBadge = (page: Page) => page.getByRole("button", { name: /^وضعیت همگام‌سازی:/ });

/** Presses the sync badge until the queue is empty and the service reached. */
async function untilSynced(page: Page) {
  await expect
    .poll(
      async () => {
        await syncBadge(page).click().catch(() => undefined);
        return syncBadge(page).getAttribute("aria-label");
      },
      // A loaded machine (the whole test command runs beside this) can take the drain past 30 s.
      { timeout: 60_000, interval: 1000 },
    )
    .toBe("وضعیت همگام‌سازی: همگام");
}

async function scan(page: Page, code: string) {
  await barcodeBox(page).fill(code);
  await barcodeBox(page).press("Enter");
}

async function openPos(page: Page) {
  await page.goto(`${shared.site.url}/pos/`);
  await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
}

async function openSettlement(page: Page) {
  await page.locator('[data-tour="pos-pay"]').click();
  await settlement(page).waitFor();
  await expect.poll(() => confirmButton(page).isEnabled()).toBe(true);
}

async function emptyCart(page: Page) {
  await page.keyboard.press("Escape");
  await page.getByText("سبد خالی است").waitFor();
}

type Fate = "ok" | "lost" | "cut" | "error-retry" | "error-booked-retry" | "error-booked-abandon" | "cancel" | "reload-midway";
/** The day's plan before shuffling: every fault twice, and more plain sales. */
const DAY: readonly Fate[] = [
  "ok", "ok", "ok", "ok", "ok", "ok", "lost", "lost", "lost", "cut", "cut", "cut", "error-retry", "error-retry",
  "error-booked-retry", "error-booked-retry", "error-booked-abandon", "error-booked-abandon", "cancel", "cancel",
  "reload-midway", "reload-midway", "ok", "lost",
];

interface RungSale {
  fate: Fate;
  lines: SaleLine[];
  /** How the screen ended it: an invoice number, a temporary number, or not at all. */
  accepted: { invoice?: number; temporary?: string } | null;
  /** Keys its attempts went out with. */
  keys: Set<string>;
  /** An attempt whose failure the screen reported. */
  reported: Set<string>;
}

describe("point of sale under faults", () => {
  it("books every sale the screen accepted exactly once, with its own lines, through a seeded day of faults", async () => {
    const seed = Number(process.env.E2E_SEED ?? 27);
    const random = seeded(seed);
    const page = await shared.browser.context.newPage();
    page.on("dialog", (dialog) => void dialog.accept());
    const { service, state, bookings, bodies, pushed, quick } = await shopService(page);
    await storeSession(page, shared.site.url, "t-safar-1", { "kelvaro.deviceId": DEVICE_ID });
    await openPos(page);
    await syncBadge(page).waitFor({ timeout: FIRST_LOAD_MS });

    // A seeded shuffle of the day (Fisher-Yates).
    const plan = [...DAY];
    for (let i = plan.length - 1; i > 0; i--) {
      const j = random.int(i + 1);
      [plan[i], plan[j]] = [plan[j], plan[i]];
    }
    const sales: RungSale[] = [];
    let queued = 0;
    for (const [n, fate] of plan.entries()) {
      const sale: RungSale = { fate, lines: [], accepted: null, keys: new Set(), reported: new Set() };
      sales.push(sale);
      const context = `seed ${seed}, sale ${n + 1} (${fate})`;

      // A cut takes the connection down before the first scan: the items come from the device.
      if (fate === "cut") service.reachable = false;
      const scans = 1 + random.int(3);
      for (let s = 0; s < scans; s++) {
        const item = random.pick(ITEMS);
        await scan(page, item.barcode);
        const line = sale.lines.find((l) => l.itemId === item.id);
        if (line) line.qty = String(Number(line.qty) + 1);
        else sale.lines.push({ itemId: item.id, qty: "1" });
        await expect.poll(() => page.getByTestId("pos-row").count(), { message: context }).toBe(sale.lines.length);
      }
      await expect
        .poll(async () => Promise.all((await page.getByTestId("pos-row").all()).map((r) => r.getByLabel("مقدار").inputValue())), {
          message: context,
        })
        .toEqual(sale.lines.map((l) => l.qty));

      if (fate === "reload-midway") {
        await page.reload();
        await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
        await page.getByText("سبد خالی است").waitFor();
        continue;
      }
      await openSettlement(page);
      if (fate === "cancel") {
        await settlement(page).getByRole("button", { name: "انصراف" }).click();
        await settlement(page).waitFor({ state: "detached" });
        await emptyCart(page);
        continue;
      }

      const calls = () => quick;
      const before = calls().length;
      const attempt = async () => {
        const at = calls().length;
        await confirmButton(page).click();
        await expect.poll(() => calls().length, { message: context }).toBeGreaterThan(at);
        const key = calls()[calls().length - 1].body.opId;
        sale.keys.add(key);
        return key;
      };
      const expectQueued = async () => {
        queued += 1;
        const temporary = TEMP_PREFIX + toPersianDigits(queued);
        await page.getByText(`اتصال قطع است؛ فروش با شماره موقت ${temporary} در دستگاه ذخیره شد`, { exact: true }).waitFor();
        sale.accepted = { temporary };
      };
      const expectAnswered = async () => {
        const number = state.last!.number!;
        await page.getByText(`فاکتور ${toPersianDigits(number)} ثبت شد`, { exact: true }).waitFor();
        sale.accepted = { invoice: number };
      };
      const expectError = async (key: string) => {
        await expect.poll(() => confirmButton(page).isEnabled(), { message: context }).toBe(true);
        await page.getByText("خطای سرور").first().waitFor();
        sale.reported.add(key);
      };

      if (fate === "ok") {
        await attempt();
        await expectAnswered();
      } else if (fate === "lost") {
        state.fault = "lost";
        await attempt();
        expect(state.last?.outcome, context).toBe("lost");
        await expectQueued();
      } else if (fate === "cut") {
        await attempt();
        await expectQueued();
        service.reachable = true;
      } else {
        state.fault = fate === "error-retry" ? "error" : "error-booked";
        const key = await attempt();
        await expectError(key);
        if (fate === "error-booked-abandon") {
          await settlement(page).getByRole("button", { name: "انصراف" }).click();
          await emptyCart(page);
          continue;
        }
        // Pressed again with the same cart: the same request, the same key.
        const again = await attempt();
        expect(again, context).toBe(key);
        await expectAnswered();
      }
      expect(calls().length - before, context).toBeGreaterThan(0);
      await page.getByText("سبد خالی است").waitFor();
      // Now and then the program is restarted between customers.
      if (random.int(6) === 0) await openPos(page);
    }

    // ---- the network is back: the queue drains ----
    service.reachable = true;
    await untilSynced(page);

    // Every key came with one body only.
    for (const [key, seen] of bodies) expect(seen.size, `key ${key} came with ${seen.size} bodies`).toBe(1);

    // Every sale the screen accepted was booked exactly once, with its own lines.
    const pushedByTemp = new Map([...pushed.values()].map((p) => [p.localNumber, p.key]));
    for (const [i, sale] of sales.entries()) {
      const context = `seed ${seed}, sale ${i + 1} (${sale.fate})`;
      const booked = [...sale.keys].filter((k) => bookings.has(k));
      if (sale.accepted) {
        expect(booked, context).toHaveLength(1);
        const booking = bookings.get(booked[0])!;
        expect(booking.lines, context).toEqual(sale.lines);
        if (sale.accepted.invoice !== undefined) expect(booking.number, context).toBe(sale.accepted.invoice);
        else expect(pushedByTemp.get(sale.accepted.temporary!), context).toBe(booked[0]);
      } else {
        // Not accepted: booked only where the screen reported the failure of that very attempt.
        for (const key of booked) expect(sale.reported.has(key), context).toBe(true);
      }
    }
    // Nothing was booked that no sale of the screen went out with.
    const rungKeys = new Set(sales.flatMap((s) => [...s.keys]));
    for (const key of bookings.keys()) expect(rungKeys.has(key), `booked key ${key}`).toBe(true);
    expect(sales.filter((s) => s.accepted).length, `seed ${seed}`).toBe(plan.filter((f) => !["cancel", "reload-midway", "error-booked-abandon"].includes(f)).length);
    expect(service.unexpected).toEqual([]);
    await page.close();
  }, 240_000);

  it("opens /pos after a restart while the service is unreachable, sells into the queue and pushes the sale once", async () => {
    const page = await shared.browser.context.newPage();
    const { service, bookings, pushed, quick, pushes } = await shopService(page);
    await storeSession(page, shared.site.url, "t-safar-1", { "kelvaro.deviceId": DEVICE_ID });
    await openPos(page);
    // The first visit pulls the items and keeps the business context.
    await syncBadge(page).waitFor({ timeout: FIRST_LOAD_MS });
    await expect.poll(() => page.evaluate(() => localStorage.getItem("kelvaro.kept.tenant"))).not.toBeNull();

    service.reachable = false;
    await page.reload();
    await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
    expect(sent(service.calls, "GET /tenant").filter((c) => c.unreachable).length).toBeGreaterThan(0);
    await page.getByRole("button", { name: "وضعیت همگام‌سازی: آفلاین" }).waitFor();
    await expect.poll(() => page.getByText("ارتباط با سرور برقرار نشد").count()).toBe(0);

    await scan(page, ITEMS[1].barcode);
    await page.getByTestId("pos-row").getByText("دفتر").waitFor();
    await openSettlement(page);
    await confirmButton(page).click();
    await page.getByText(/^اتصال قطع است؛ فروش با شماره موقت TCDEF-. در دستگاه ذخیره شد$/).waitFor();
    expect(quick).toHaveLength(1);
    expect(quick[0].unreachable).toBe(true);

    service.reachable = true;
    await page.evaluate(() => window.dispatchEvent(new Event("online")));
    await untilSynced(page);

    // Pushed once, booked once, with its lines and the key it was tried online with.
    const ops = pushes.flatMap((p) => p.ops);
    expect(ops).toHaveLength(1);
    expect(ops[0].payload).toEqual(quick[0].body);
    expect(pushed.size).toBe(1);
    expect(bookings.size).toBe(1);
    expect([...bookings.values()][0]).toMatchObject({ via: "push", lines: [{ itemId: "notebook", qty: "1" }] });
    // The business context is asked for again once the service answers.
    await expect.poll(() => sent(service.calls, "GET /tenant").filter((c) => !c.unreachable).length).toBeGreaterThanOrEqual(2);
    expect(service.unexpected).toEqual([]);
    await page.close();
  }, 120_000);
});

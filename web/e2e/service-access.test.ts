// The till against a service set up as the README says: a real HTTP server
// that answers the browser's own preflights, allowing the documented origins,
// methods and request headers and nothing more (see service.ts).
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { exportDir, launchBrowser, type Browser, type ServiceCall } from "./browser";
import { installShellBridge } from "./bridge";
import { documentedAccess } from "./access";
import { startService, type Service } from "./service";
import { startStaticServer, type StaticServer } from "./static-server";
import { DEVICE_ID, tillPull } from "./services/till";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, menu, pickBusiness, sent, storeSession } from "./steps";

const PEN_CODE = "626001";
const DEVICE_HEADERS = ["x-device-id", "x-device-name", "x-device-platform"];

const pull = tillPull(pen, PEN_CODE, "خودکار p1");

/** The till's road: logging in, the business, the frame and the till's reads, the pull and a sale. */
function tillService() {
  return {
    ...loginAnswers,
    "GET /tenant": agencyContext({ archetypes: ["N", "B"] }),
    ...frameAnswers(pull),
    ...counterAnswers,
    [`GET /items/barcode/${PEN_CODE}`]: { item: pen, unitId: null },
    "POST /invoices/quick": ({ body }: ServiceCall) => {
      const total = (body as { payments: { amount: string }[] }).payments[0].amount;
      return {
        body: {
          id: "inv-1",
          type: "sale",
          status: "final",
          number: 1024,
          person: null,
          lines: [{ description: "خودکار", qty: "1", unitPrice: total, lineTotal: total }],
          lineDiscount: "0",
          discount: "0",
          taxTotal: "0",
          total,
          paidAmount: total,
        },
      };
    },
  };
}

let site: StaticServer;

beforeAll(async () => {
  site = await startStaticServer(exportDir());
});

afterAll(async () => {
  await site?.close();
});

/**
 * A service allowing `headers` (default: the README's list) and a browser with
 * a fresh profile that reaches it, for one test. No page routes anything
 * through Playwright, so every preflight is Chromium's own.
 */
async function world(headers?: readonly string[]): Promise<{ service: Service; browser: Browser; close(): Promise<void> }> {
  const service = await startService({ siteOrigin: site.url, headers });
  service.serve(tillService());
  const browser = await launchBrowser(service.browserArgs);
  return {
    service,
    browser,
    async close() {
      await browser.close();
      await service.close();
    },
  };
}

const syncBadge = (page: Page) => page.getByRole("button", { name: /^وضعیت همگام‌سازی:/ });
const barcodeBox = (page: Page) => page.getByPlaceholder("اسکن بارکد و Enter");

describe("a service that allows what the README lists", () => {
  it("takes the till's whole road: login, business, the till's reads, the pull and a sale", async () => {
    const { service, browser, close } = await world();
    try {
      const page = await browser.context.newPage();
      await installShellBridge(page);
      await logInByCode(page, site.url);
      await pickBusiness(page, "آژانس سفرهای آبی");
      await menu(page).getByRole("link", { name: "صفحه فروش" }).click();
      await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
      await page.getByRole("button", { name: "وضعیت همگام‌سازی: همگام" }).waitFor({ timeout: FIRST_LOAD_MS });

      await barcodeBox(page).fill(PEN_CODE);
      await barcodeBox(page).press("Enter");
      await page.getByTestId("pos-row").first().waitFor();
      await page.keyboard.press("F9");
      const confirm = page.getByRole("dialog", { name: "دریافت وجه" }).getByRole("button", { name: /ثبت نهایی/ });
      await expect.poll(() => confirm.isEnabled()).toBe(true);
      await confirm.click();
      await page.getByText("فاکتور ۱۰۲۴ ثبت شد").waitFor();

      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
      // The browser asked for the pull's headers itself, and the pull went out with them.
      const pullPreflight = service.preflights.find((p) => p.path === "/sync/pull");
      expect(pullPreflight?.headers).toEqual(expect.arrayContaining(DEVICE_HEADERS));
      const [firstPull] = sent(service.calls, "GET /sync/pull");
      expect(firstPull.headers["x-device-id"]).toMatch(/^[0-9a-f]{32}$/);
      expect(sent(service.calls, "POST /invoices/quick")[0].body).toMatchObject({
        lines: [{ itemId: "pen", qty: "1", unitPrice: "10000" }],
        payments: [{ method: "cash", amount: "10000", cashBoxId: "cb1" }],
      });

      // What the road's requests carried is the README's list, no more and no less.
      const carried = new Set(service.preflights.flatMap((p) => p.headers));
      if (service.calls.some((c) => c.headers.accept === "application/json")) carried.add("accept");
      expect([...carried].sort()).toEqual([...documentedAccess().headers].sort());
    } finally {
      await close();
    }
  }, 120_000);

  it("gets the pull on every full load of the till", async () => {
    const { service, browser, close } = await world();
    try {
      const pulls = () => sent(service.calls, "GET /sync/pull").length;
      const setup = await browser.context.newPage();
      await storeSession(setup, site.url, "t-safar-1", { "kelvaro.deviceId": DEVICE_ID });
      await setup.close();
      // The first load opens a new offline store, the later ones the store the earlier loads filled.
      for (let load = 1; load <= 6; load++) {
        const before = pulls();
        const page = await browser.context.newPage();
        await installShellBridge(page);
        await page.goto(`${site.url}/pos/`);
        await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
        await expect.poll(pulls, { timeout: 15_000, message: `pulls after load ${load}` }).toBeGreaterThan(before);
        await syncBadge(page).waitFor();
        await page.close();
      }
      expect(service.refused).toEqual([]);
      expect(sent(service.calls, "GET /sync/pull").every((c) => c.headers["x-device-id"] === DEVICE_ID)).toBe(true);
    } finally {
      await close();
    }
  }, 180_000);
});

describe("a service that allows only accept, authorization, content-type and x-tenant-id", () => {
  it("answers the till's reads but never gets the pull, and the badge says offline", async () => {
    const { service, browser, close } = await world(["accept", "authorization", "content-type", "x-tenant-id"]);
    try {
      const page = await browser.context.newPage();
      await installShellBridge(page);
      await storeSession(page, site.url, "t-safar-1", { "kelvaro.deviceId": DEVICE_ID });
      await page.goto(`${site.url}/pos/`);
      await barcodeBox(page).waitFor({ timeout: FIRST_LOAD_MS });
      await page.getByRole("button", { name: "وضعیت همگام‌سازی: آفلاین" }).waitFor({ timeout: FIRST_LOAD_MS });

      // The cash boxes are read by the settlement's code, which may come after the badge has gone offline.
      await expect.poll(() => sent(service.calls, "GET /treasury/cashboxes").length, { timeout: 15_000 }).toBe(1);
      expect(sent(service.calls, "GET /sync/pull")).toEqual([]);
      expect(service.refused).toContain(`GET /sync/pull: ${DEVICE_HEADERS.map((h) => `header ${h}`).join(", ")}`);
    } finally {
      await close();
    }
  }, 120_000);
});

import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { SCREENSHOTS, stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { installShellBridge, shellCalls } from "./bridge";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

// ---- the stubbed service's records ----------------------------------------

/** Sold by weight: its label carries the weight. */
const cheese = {
  id: "cheese",
  code: "CH",
  name: "پنیر",
  salePrice: "50000",
  categoryId: null,
  trackInventory: true,
  tracking: "none",
  units: [],
  vatExempt: true,
};
/** Known to this device only through the pull: the service's barcode lookup is never asked for it. */
const notebook = { ...pen, id: "notebook", code: "N1", name: "دفتر", salePrice: "35000", stockQty: "12" };

const PEN_CODE = "626001";
const NOTEBOOK_CODE = "626002";
/** A weighed-goods label: "2", the item's code and 1.250 kg. */
const CHEESE_LABEL = "2123456001250";

const pull = {
  full: true,
  items: [
    { ...pen, isActive: true, searchKey: "خودکار p1", barcodes: [{ barcode: PEN_CODE, unitId: null }] },
    { ...notebook, isActive: true, searchKey: "دفتر n1", barcodes: [{ barcode: NOTEBOOK_CODE, unitId: null }] },
  ],
  persons: [],
  stock: [],
  settings: {},
  cursor: "c1",
};

/** This installation's id: its last four characters make the temporary sale numbers. */
const DEVICE_ID = "0123456789abcdef0123456789abcdef";
const printer = { kind: "network", address: "10.0.0.9", paper: "80" };

function counterService() {
  return {
    "GET /tenant": agencyContext({ archetypes: ["N", "B"] }),
    ...frameAnswers(pull),
    ...counterAnswers,
    [`GET /items/barcode/${PEN_CODE}`]: { item: pen, unitId: null },
    [`GET /items/barcode/${CHEESE_LABEL}`]: () => ({ status: 404, body: { code: "NOT_FOUND", message: "یافت نشد" } }),
    [`GET /x/weighted/scan/${CHEESE_LABEL}`]: { item: cheese, qty: "1.250" },
    "POST /invoices/quick": ({ body }: ServiceCall) => {
      const sale = body as { lines: { itemId: string; qty: string; unitPrice: string }[] };
      const lines = sale.lines.map((l) => ({
        description: l.itemId,
        qty: l.qty,
        unitPrice: l.unitPrice,
        lineTotal: ((BigInt(l.unitPrice) * BigInt(Math.round(Number(l.qty) * 1000))) / 1000n).toString(),
      }));
      const total = lines.reduce((sum, l) => sum + BigInt(l.lineTotal), 0n).toString();
      return {
        body: {
          id: "inv-1",
          type: "sale",
          status: "final",
          number: 1024,
          person: null,
          lines,
          lineDiscount: "0",
          discount: "0",
          taxTotal: "0",
          total,
          paidAmount: total,
        },
      };
    },
    "POST /sync/push": ({ body }: ServiceCall) => ({
      body: (body as { ops: { opId: string }[] }).ops.map((op) => ({ opId: op.opId, status: "ok" })),
    }),
  };
}

// ---- acting as the cashier --------------------------------------------------

async function scan(page: Page, code: string) {
  const box = page.getByPlaceholder("اسکن بارکد و Enter");
  await box.fill(code);
  await box.press("Enter");
}

const rows = (page: Page) => page.getByTestId("pos-row");

/** Opens the settlement, waits until the whole amount sits on the cash box, and confirms. */
async function payCash(page: Page) {
  await page.locator('[data-tour="pos-pay"]').click();
  const dialog = page.getByRole("dialog", { name: "دریافت وجه" });
  await dialog.waitFor();
  const confirm = dialog.getByRole("button", { name: /ثبت نهایی/ });
  await expect.poll(() => confirm.isEnabled()).toBe(true);
  await confirm.click();
  return dialog;
}

const syncBadge = (page: Page) => page.getByRole("button", { name: /^وضعیت همگام‌سازی:/ });

const UUID_V7 = /^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("point-of-sale main road", () => {
  it("sells a scanned and a weighed item with a printed receipt, then sells offline and pushes the queued sale once", async () => {
    const page = await shared.browser.context.newPage();
    await installShellBridge(page);
    const service = await stubService(page, counterService());
    await storeSession(page, shared.site.url, "t-safar-1", {
      "kelvaro.device": JSON.stringify({ printer, autoPrint: true }),
      "kelvaro.deviceId": DEVICE_ID,
    });
    await page.goto(`${shared.site.url}/pos/`);
    await page.getByPlaceholder("اسکن بارکد و Enter").waitFor({ timeout: FIRST_LOAD_MS });
    // The badge shows once the offline engine has made its first pull.
    await syncBadge(page).waitFor({ timeout: FIRST_LOAD_MS });

    // ---- online: a scanned barcode and a weighed label, paid in cash ----
    await scan(page, PEN_CODE);
    await rows(page).first().waitFor();
    await scan(page, CHEESE_LABEL);
    await expect.poll(() => rows(page).count()).toBe(2);
    expect(await rows(page).nth(1).getByLabel("مقدار").inputValue()).toBe("1.250");
    await expect.poll(() => page.getByTestId("pos-payable").textContent()).toBe("۷۲٬۵۰۰");

    const settle = await payCash(page);
    await page.getByText("فاکتور ۱۰۲۴ ثبت شد").waitFor();
    await settle.waitFor({ state: "detached" });
    await page.getByText("سبد خالی است").waitFor();
    await page.getByText(/آخرین فاکتور: ۱۰۲۴/).waitFor();

    const [online] = sent(service.calls, "POST /invoices/quick");
    expect(online.body).toStrictEqual({
      type: "sale",
      date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/),
      personId: null,
      discount: null,
      opId: expect.stringMatching(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/),
      lines: [
        { itemId: "pen", unitId: null, qty: "1", unitPrice: "10000", discount: null },
        { itemId: "cheese", unitId: null, qty: "1.250", unitPrice: "50000", discount: null },
      ],
      payments: [{ method: "cash", amount: "72500", cashBoxId: "cb1" }],
    });
    expect(sent(service.calls, `GET /x/weighted/scan/${CHEESE_LABEL}`)).toHaveLength(1);

    // The receipt goes to the shell as one print_raw of ESC/POS bytes: init, a raster image, a partial cut.
    await expect
      .poll(async () => (await shellCalls(page)).filter((c) => c.command === "print_raw").length, { timeout: 10_000 })
      .toBe(1);
    const print = (await shellCalls(page)).find((c) => c.command === "print_raw")!;
    expect(print.args.kind).toBe("network");
    expect(print.args.address).toBe("10.0.0.9");
    expect(print.byteData).toBe(true);
    const data = print.args.data as number[];
    expect(data.slice(0, 6)).toEqual([0x1b, 0x40, 0x1d, 0x76, 0x30, 0x00]);
    expect(data.slice(-4)).toEqual([0x1d, 0x56, 0x42, 0x00]);
    expect(data.every((b) => Number.isInteger(b) && b >= 0 && b <= 255)).toBe(true);

    mkdirSync(SCREENSHOTS, { recursive: true });
    await page.screenshot({ path: join(SCREENSHOTS, "pos.png"), fullPage: true });

    // ---- the connection drops: the item comes from the offline store, the sale is queued ----
    service.reachable = false;
    await scan(page, NOTEBOOK_CODE);
    await rows(page).first().getByText("دفتر").waitFor();
    await payCash(page);
    await page.getByText("اتصال قطع است؛ فروش با شماره موقت TCDEF-۱ در دستگاه ذخیره شد", { exact: true }).waitFor();
    await page.getByText("سبد خالی است").waitFor();
    expect(await page.getByText(/آخرین فاکتور: ۱۰۲۴/).count()).toBe(1);
    await syncBadge(page).filter({ hasText: "۱" }).waitFor();

    const attempts = sent(service.calls, "POST /invoices/quick");
    expect(attempts).toHaveLength(2);
    const offline = attempts[1];
    expect(offline.unreachable).toBe(true);
    expect(offline.body).toMatchObject({
      lines: [{ itemId: "notebook", unitId: null, qty: "1", unitPrice: "35000", discount: null }],
      payments: [{ method: "cash", amount: "35000", cashBoxId: "cb1" }],
    });
    expect((offline.body as { opId: string }).opId).not.toBe((online.body as { opId: string }).opId);
    expect(sent(service.calls, `GET /items/barcode/${NOTEBOOK_CODE}`).every((c) => c.unreachable)).toBe(true);

    // ---- back online: the queued sale goes out once, with its key ----
    service.reachable = true;
    await page.evaluate(() => window.dispatchEvent(new Event("online")));
    const delivered = () => sent(service.calls, "POST /sync/push").filter((c) => !c.unreachable);
    // A periodic pass that started while offline may hold the network event back; the next one delivers.
    await expect.poll(() => delivered().length, { timeout: 40_000 }).toBe(1);
    await page.getByRole("button", { name: "وضعیت همگام‌سازی: همگام" }).waitFor();

    const [push] = delivered();
    expect(push.body).toStrictEqual({
      ops: [
        {
          opId: expect.stringMatching(UUID_V7),
          type: "sale",
          deviceId: DEVICE_ID,
          createdAt: expect.stringMatching(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/),
          payload: offline.body,
          localNumber: "TCDEF-۱",
        },
      ],
    });
    // Queued offline, the sale printed nothing; the first sale's receipt is the only one.
    expect((await shellCalls(page)).filter((c) => c.command === "print_raw")).toHaveLength(1);
    expect(delivered()).toHaveLength(1);
    expect(service.unexpected).toEqual([]);
    await page.close();
  }, 120_000);

  it("sells with the keys alone: a scan, F9 and Enter send the sale once, paid in cash", async () => {
    const page = await shared.browser.context.newPage();
    await installShellBridge(page);
    const service = await stubService(page, counterService());
    await storeSession(page, shared.site.url, "t-safar-1", { "kelvaro.deviceId": DEVICE_ID });
    await page.goto(`${shared.site.url}/pos/`);
    const barcode = page.getByPlaceholder("اسکن بارکد و Enter");
    await barcode.waitFor({ timeout: FIRST_LOAD_MS });
    await syncBadge(page).waitFor({ timeout: FIRST_LOAD_MS });

    // Only the faces of the first screen are preloaded (the body's regular, medium and bold cuts,
    // the headings' face); the body draws with the Persian-digit cut, a code with the Latin-digit one.
    const preloaded = await page.locator('link[rel="preload"][as="font"]').evaluateAll((links) => links.map((l) => l.getAttribute("href")));
    expect(preloaded.sort()).toEqual(
      [
        "/brand-fonts/Vazirmatn-FD-Bold.woff2",
        "/brand-fonts/Vazirmatn-FD-Medium.woff2",
        "/brand-fonts/Vazirmatn-FD-Regular.woff2",
        "/brand-fonts/lalezar-arabic-400-normal.woff2",
        "/brand-fonts/lalezar-latin-400-normal.woff2",
      ],
    );
    const fontOf = (selector: string) => page.locator(selector).first().evaluate((el: Element) => getComputedStyle(el).fontFamily);
    expect(await fontOf("body")).toMatch(/^"?Vazirmatn FD/);
    expect(await fontOf('input[placeholder="اسکن بارکد و Enter"]')).toMatch(/^"?Vazirmatn Variable/);
    // The box is typed left to right, its Persian example read right to left from the box's right edge.
    expect(
      await barcode.evaluate((el: Element) => {
        const example = getComputedStyle(el, "::placeholder");
        return [getComputedStyle(el).direction, example.unicodeBidi, example.textAlign];
      }),
    ).toEqual(["ltr", "plaintext", "start"]);

    await scan(page, PEN_CODE);
    await rows(page).first().waitFor();
    await page.keyboard.press("F9");
    const dialog = page.getByRole("dialog", { name: "دریافت وجه" });
    await dialog.waitFor();
    // The whole total on the default cash box, and the focus on its amount.
    await expect.poll(() => dialog.getByRole("button", { name: /ثبت نهایی/ }).isEnabled()).toBe(true);
    await expect.poll(() => dialog.getByLabel("مبلغ").evaluate((el: Element) => el === document.activeElement)).toBe(true);
    await page.keyboard.press("Enter");

    await page.getByText("فاکتور ۱۰۲۴ ثبت شد").waitFor();
    await dialog.waitFor({ state: "detached" });
    await page.getByText("سبد خالی است").waitFor();
    // Back on the barcode box, ready for the next customer.
    await expect.poll(() => barcode.evaluate((el: Element) => el === document.activeElement)).toBe(true);
    const sales = sent(service.calls, "POST /invoices/quick");
    expect(sales).toHaveLength(1);
    expect(sales[0].body).toMatchObject({
      lines: [{ itemId: "pen", unitId: null, qty: "1", unitPrice: "10000", discount: null }],
      payments: [{ method: "cash", amount: "10000", cashBoxId: "cb1" }],
    });
    expect(service.unexpected).toEqual([]);
    await page.close();
  }, 120_000);
});

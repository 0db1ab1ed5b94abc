// Road f: a sale invoice to a customer registered with half paid in cash, the
// rest settled later, and its print page opened in a window of its own.
import type { WebDriver } from "selenium-webdriver";
import { describe, expect, it } from "vitest";
import { documentsService } from "../services/documents";
import { sent } from "../steps";
import { bookings, enterLoggedIn, followMenu, UUID } from "./roads";
import { click, find, FIRST_LOAD_MS, gone, notice, path, type, until, useWindow, type Target } from "./window";

const road = useWindow("f");

/** The documents service, its payments booked once under their keys. */
function documentsBooked() {
  const booked = bookings();
  return { answers: documentsService(booked.once), booked };
}

/** Opens a search box, types the start of the name and picks the option. */
async function pick(d: WebDriver, box: Target, option: RegExp) {
  await type(d, box, option.source.slice(0, 2));
  await click(d, { role: "option", name: option });
}

/**
 * Pays in cash in the settlement dialog once its cash box has arrived: `typed`
 * into the amount, or the amount it offers, which must be `offered`.
 */
async function confirmSettlement(d: WebDriver, title: string, amount: { typed: string } | { offered: string }) {
  const dialog = { role: "dialog", name: title } as const;
  const field = { role: "textbox", name: "مبلغ", within: dialog } as const;
  await until("the cash box", async () => (await find(d, { role: "combobox", name: "صندوق", within: dialog })).getAttribute("value"), "cb1");
  if ("typed" in amount) await type(d, field, amount.typed);
  else await until("the amount offered", async () => (await find(d, field)).getAttribute("value"), amount.offered);
  await click(d, { role: "button", name: /ثبت نهایی/, within: dialog });
  await gone(d, dialog);
}

const remaining = async (d: WebDriver) => (await find(d, { css: "[data-total=remaining] dd" })).getText();

describe("window road f", () => {
  it("registers a sale invoice half paid, settles the rest and opens its print page", async () => {
    const { service } = road;
    const docs = documentsBooked();
    service.serve(docs.answers);
    await road.start();
    const d = () => road.driver;

    await road.step("a new sale invoice", async () => {
      await enterLoggedIn(d(), "/");
      await followMenu(d(), "فاکتورهای فروش", /^\/sales\/invoices\/?$/);
      await find(d(), { role: "heading", name: "فاکتورهای فروش" }, FIRST_LOAD_MS);
      await click(d(), { role: "button", name: /فاکتور فروش جدید/, nth: 0 });
      await find(d(), { role: "heading", name: "فاکتور فروش جدید" }, FIRST_LOAD_MS);
    });
    await road.step("a customer and two items", async () => {
      await pick(d(), { role: "combobox", name: "شخص" }, /مریم کاظمی/);
      await pick(d(), { role: "combobox", name: "کالا", nth: 0 }, /خودکار/);
      await pick(d(), { role: "combobox", name: "کالا", nth: 1 }, /دفتر/);
      await find(d(), { text: "۴۵٬۰۰۰" });
    });
    await road.step("registered with half paid in cash", async () => {
      await click(d(), { role: "button", name: /ثبت و تسویه/ });
      await confirmSettlement(d(), "دریافت از مشتری", { typed: "22500" });
      await notice(d(), "فاکتور فروش ۱۲ ثبت شد");
      await find(d(), { role: "heading", name: "فاکتور فروش ۱۲" });
      await until("the remaining amount", () => remaining(d()), "۲۲٬۵۰۰");
      const [finalize] = sent(service.calls, "POST /invoices/inv-1/finalize");
      expect(finalize.body).toMatchObject({ payments: [{ method: "cash", amount: "22500", cashBoxId: "cb1" }] });
      expect(sent(service.calls, "POST /invoices")[0].body).toMatchObject({
        type: "sale",
        personId: "c-1",
        lines: [expect.objectContaining({ itemId: "pen", qty: "1" }), expect.objectContaining({ itemId: "notebook", qty: "1" })],
      });
    });
    await road.step("the rest settled", async () => {
      await click(d(), { role: "button", name: "تسویه مانده" });
      await confirmSettlement(d(), "تسویه مانده", { offered: "22٬500" });
      await notice(d(), "تسویه ثبت شد");
      await until("the remaining amount", () => remaining(d()), "۰");
      const pays = sent(service.calls, "POST /invoices/inv-1/pay");
      expect(pays).toHaveLength(1);
      expect(pays[0].body).toMatchObject({ payments: [{ method: "cash", amount: "22500" }] });
    });
    await road.step("each payment booked once under its key", async () => {
      const finalizeKey = (sent(service.calls, "POST /invoices/inv-1/finalize")[0].body as { opId: string }).opId;
      const payKey = (sent(service.calls, "POST /invoices/inv-1/pay")[0].body as { opId: string }).opId;
      expect(finalizeKey).toMatch(UUID);
      expect(payKey).toMatch(UUID);
      expect(docs.booked.keys("finalize")).toEqual([finalizeKey]);
      expect(docs.booked.keys("pay")).toEqual([payKey]);
      expect(service.refused).toEqual([]);
    });
    await road.step("the print page, in a window of its own", async () => {
      const main = await d().getWindowHandle();
      await click(d(), { role: "button", name: "چاپ" });
      await until("the windows", async () => (await d().getAllWindowHandles()).length, 2);
      const print = (await d().getAllWindowHandles()).find((h) => h !== main)!;
      await d().switchTo().window(print);
      await until("the print page's address", async () => (await path(d())).replace(/\?.*$/, "").replace(/\/$/, ""), "/print/invoice");
      const sheet = await find(d(), { css: "[data-layout=a4]" }, FIRST_LOAD_MS);
      expect(await sheet.getText()).toContain("مهر و امضای خریدار");
      await d().switchTo().window(main);
      expect(service.unexpected.filter((key) => key.includes("invoice"))).toEqual([]);
    });
  });
});

// Road d: a sale at the till while the service answers; the receipt goes
// through the bridge to a receipt printer on the network, here a loopback
// port that keeps the bytes it received.
import { afterAll, describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { DEVICE_ID, tillPull } from "../services/till";
import { counterAnswers, frameAnswers, sent } from "../steps";
import { bookings, enterLoggedIn, startNetworkPrinter } from "./roads";
import { click, find, FIRST_LOAD_MS, gone, notice, press, type, until, useWindow } from "./window";
import { Key } from "selenium-webdriver";

const road = useWindow("d");
const PEN_CODE = "626001";
const pull = tillPull(pen, PEN_CODE, "خودکار p1");

let printer: Awaited<ReturnType<typeof startNetworkPrinter>> | undefined;
afterAll(() => printer?.close());

describe("window road d", () => {
  it("sells at the till online and prints the receipt on a network printer through the bridge", async () => {
    const { service } = road;
    printer = await startNetworkPrinter();
    const booked = bookings();
    service.serve({
      "GET /tenant": agencyContext({ archetypes: ["N", "B"] }),
      ...frameAnswers(pull),
      ...counterAnswers,
      [`GET /items/barcode/${PEN_CODE}`]: { item: pen, unitId: null },
      "POST /invoices/quick": booked.once("sale", () => ({
        id: "inv-1",
        type: "sale",
        status: "final",
        number: 1024,
        person: null,
        lines: [{ description: "خودکار", qty: "2", unitPrice: "10000", lineTotal: "20000" }],
        lineDiscount: "0",
        discount: "0",
        taxTotal: "0",
        total: "20000",
        paidAmount: "20000",
      })),
    });
    await road.start();
    const d = () => road.driver;
    const barcode = { placeholder: "اسکن بارکد و Enter" };

    await road.step("the till", async () => {
      await enterLoggedIn(d(), "/pos/", {
        "kelvaro.device": JSON.stringify({ printer: { kind: "network", address: printer!.address, paper: "80" }, autoPrint: true }),
        "kelvaro.deviceId": DEVICE_ID,
      });
      await find(d(), barcode, FIRST_LOAD_MS);
      await find(d(), { role: "button", name: /^وضعیت همگام‌سازی:/ }, FIRST_LOAD_MS);
    });
    await road.step("scanning two pens", async () => {
      for (let i = 0; i < 2; i++) {
        await type(d(), barcode, PEN_CODE);
        await press(d(), Key.ENTER);
        await until("the payable", async () => (await find(d(), { css: '[data-testid="pos-payable"]' })).getText(), i === 0 ? "۱۰٬۰۰۰" : "۲۰٬۰۰۰");
      }
    });
    const settle = { role: "dialog", name: "دریافت وجه" } as const;
    await road.step("paying in cash", async () => {
      await click(d(), { css: '[data-tour="pos-pay"]' });
      await click(d(), { role: "button", name: /ثبت نهایی/, within: settle });
      await notice(d(), "فاکتور ۱۰۲۴ ثبت شد");
      await gone(d(), settle);
    });
    await road.step("the sale the service booked", async () => {
      const sales = sent(service.calls, "POST /invoices/quick");
      expect(sales).toHaveLength(1);
      expect(sales[0].body).toStrictEqual({
        type: "sale",
        date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/),
        personId: null,
        discount: null,
        opId: expect.stringMatching(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/),
        lines: [{ itemId: "pen", unitId: null, qty: "2", unitPrice: "10000", discount: null }],
        payments: [{ method: "cash", amount: "20000", cashBoxId: "cb1" }],
      });
      expect(booked.keys("sale")).toEqual([(sales[0].body as { opId: string }).opId]);
      // The offline engine's pull carried this installation's headers through their preflight.
      const [pulled] = sent(service.calls, "GET /sync/pull");
      expect(pulled.headers["x-device-id"]).toBe(DEVICE_ID);
      expect(pulled.headers["x-device-platform"]).toBeTruthy();
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });
    await road.step("the receipt at the printer", async () => {
      await until("receipts the network printer received through the bridge", () => printer!.jobs.length, 1);
      const bytes = [...printer!.jobs[0]];
      // Initialise, a raster image, a partial cut.
      expect(bytes.slice(0, 6)).toEqual([0x1b, 0x40, 0x1d, 0x76, 0x30, 0x00]);
      expect(bytes.slice(-4)).toEqual([0x1d, 0x56, 0x42, 0x00]);
      expect(bytes.length).toBeGreaterThan(1000);
    });
  });
});

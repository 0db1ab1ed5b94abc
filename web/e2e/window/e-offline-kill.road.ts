// Road e: the till with the service out of reach: three sales are queued in
// the engine's IndexedDB; the program is killed (SIGKILL) while its first push
// is at the service, which books the sales but whose answer never arrives;
// started again on the same profile, it pushes the same sales, which the
// service recognises by their keys: every sale is booked exactly once.
import { Key } from "selenium-webdriver";
import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import type { ServiceCall } from "../browser";
import { DEVICE_ID, tillPull } from "../services/till";
import { counterAnswers, frameAnswers, sent } from "../steps";
import { enterLoggedIn } from "./roads";
import { click, find, FIRST_LOAD_MS, notice, press, STEP_MS, type, until, useWindow } from "./window";

const road = useWindow("e");
const NOTEBOOK_CODE = "626002";
const notebook = { ...pen, id: "notebook", code: "N1", name: "دفتر", salePrice: "35000", stockQty: "12" };
const pull = tillPull(notebook, NOTEBOOK_CODE, "دفتر n1");

interface Op {
  opId: string;
  type: string;
  deviceId: string;
  payload: { opId: string; lines: { qty: string }[] };
  localNumber: string;
}

describe("window road e", () => {
  it("queues three sales offline, survives a kill during the first push, and books every sale once", async () => {
    const { service } = road;
    /** The sales the service booked (the notebooks each sold), by the sale's own key. */
    const booked = new Map<string, string>();
    let pushes = 0;
    let killed: Promise<void> | undefined;
    service.serve({
      "GET /tenant": agencyContext({ archetypes: ["N", "B"] }),
      ...frameAnswers(pull),
      ...counterAnswers,
      "POST /sync/push": async ({ body }: ServiceCall) => {
        const ops = (body as { ops: Op[] }).ops;
        for (const op of ops) if (!booked.has(op.payload.opId)) booked.set(op.payload.opId, op.payload.lines.map((l) => l.qty).join());
        pushes += 1;
        if (pushes === 1) {
          // The sales are booked; the program dies before the answer reaches it.
          service.reachable = false;
          killed = road.kill();
          await killed;
        }
        return { body: ops.map((op) => ({ opId: op.opId, status: "ok" })) };
      },
    });
    await road.start();
    const d = () => road.driver;
    const barcode = { placeholder: "اسکن بارکد و Enter" };
    const badge = (name: RegExp | string) => ({ role: "button", name }) as const;

    await road.step("the till with its offline store filled", async () => {
      await enterLoggedIn(d(), "/pos/", { "kelvaro.deviceId": DEVICE_ID });
      await find(d(), barcode, FIRST_LOAD_MS);
      await find(d(), badge(/^وضعیت همگام‌سازی:/), FIRST_LOAD_MS);
      expect(sent(service.calls, "GET /sync/pull")).not.toHaveLength(0);
      // The cash boxes read online are kept, so the till can take cash without the service.
      await until("the kept cash boxes", () => d().executeScript("return localStorage.getItem('kelvaro.kept.cashboxes') !== null"), true);
    });

    service.reachable = false;
    for (let sale = 1; sale <= 3; sale++) {
      await road.step(`offline sale ${sale}`, async () => {
        for (let n = 0; n < sale; n++) {
          await type(d(), barcode, NOTEBOOK_CODE);
          await press(d(), Key.ENTER);
          await until(
            "the payable",
            async () => (await find(d(), { css: '[data-testid="pos-payable"]' })).getText(),
            ["۳۵٬۰۰۰", "۷۰٬۰۰۰", "۱۰۵٬۰۰۰"][n],
          );
        }
        await click(d(), { css: '[data-tour="pos-pay"]' });
        const settle = { role: "dialog", name: "دریافت وجه" } as const;
        await click(d(), { role: "button", name: /ثبت نهایی/, within: settle });
        await notice(d(), `اتصال قطع است؛ فروش با شماره موقت TCDEF-${"۱۲۳"[sale - 1]} در دستگاه ذخیره شد`);
        await find(d(), { text: "سبد خالی است" });
        await find(d(), { ...badge(/^وضعیت همگام‌سازی:/), text: new RegExp(` ${"۱۲۳"[sale - 1]}$`) });
      });
    }
    const tried = sent(service.calls, "POST /invoices/quick");
    expect(tried).toHaveLength(0); // the connection was down: nothing reached the service
    expect(pushes).toBe(0);

    await road.step("the first push, and the program killed during it", async () => {
      service.reachable = true;
      await d().executeScript("window.dispatchEvent(new Event('online'))");
      await until("pushes received", () => pushes, 1, STEP_MS);
      await killed;
      expect(booked.size).toBe(3);
    });

    await road.step("started again on the same profile", async () => {
      service.reachable = true;
      // The program opens on its start page; the engine pushes from any page of the frame.
      await road.start();
      await until("pushes received", () => pushes, 2, FIRST_LOAD_MS);
      await find(d(), badge("وضعیت همگام‌سازی: همگام"));
    });

    await road.step("every sale booked exactly once", async () => {
      const pushed = sent(service.calls, "POST /sync/push").map((c) => (c.body as { ops: Op[] }).ops);
      expect(pushed).toHaveLength(2);
      const keys = (ops: Op[]) => ops.map((op) => op.payload.opId).sort();
      // The same three sales, with the same keys, before and after the kill.
      expect(pushed[0]).toHaveLength(3);
      expect(keys(pushed[1])).toEqual(keys(pushed[0]));
      expect(pushed[1].map((op) => op.opId).sort()).toEqual(pushed[0].map((op) => op.opId).sort());
      expect([...booked.values()].sort()).toEqual(["1", "2", "3"]);
      expect(pushed[0].every((op) => op.type === "sale" && op.deviceId === DEVICE_ID)).toBe(true);
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });
  });
});

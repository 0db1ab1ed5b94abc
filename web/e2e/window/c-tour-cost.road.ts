// Road c: a new tour defined with its dates and prices, then a cost recorded
// against its supplier; the tour's figures show the cost.
import { describe, expect, it } from "vitest";
import type { Tour } from "@/travel/tours/model";
import { agencyContext } from "@/test/fixtures/answers";
import type { ServiceCall } from "../browser";
import { frameAnswers, sent } from "../steps";
import { enterLoggedIn, followMenu } from "./roads";
import { click, find, FIRST_LOAD_MS, gone, notice, type, until, useWindow } from "./window";

const road = useWindow("c");

const PERSONS = { supplier: [{ id: "p-s1", displayName: "هتل ساحل", mobile: "07644444444", roles: ["supplier"] }] };

/** The tours of the service: one may be defined, and costs recorded against it. */
function tourDesk() {
  const tours: Tour[] = [];
  const costs: NonNullable<Tour["costs"]> = [];
  return {
    "GET /safar/tours": () => ({ body: tours }),
    "GET /safar/tours/tour-1": () => ({ body: { ...tours[0], manifest: [], costs } }),
    "POST /safar/tours": ({ body }: ServiceCall) => {
      const b = body as Pick<Tour, "name" | "destination" | "departAt" | "returnAt" | "capacity" | "price" | "childPrice">;
      tours.push({ ...b, id: "tour-1", booked: 0, left: b.capacity, status: "open", revenue: "0", cost: "0", profit: "0", marginPct: 0 } as Tour);
      return { body: { id: "tour-1" } };
    },
    "POST /safar/tours/tour-1/costs": ({ body }: ServiceCall) => {
      const b = body as { amount: string; description: string };
      costs.push({ id: "c-1", kindLabel: "راهنما و لیدر", description: b.description, supplier: "هتل ساحل", amount: b.amount });
      const cost = costs.reduce((s, c) => s + BigInt(c.amount), 0n);
      Object.assign(tours[0], { cost: cost.toString(), profit: (-cost).toString() });
      return { body: {} };
    },
    "GET /persons": ({ url }: ServiceCall) => {
      const items = PERSONS[url.searchParams.get("role") as keyof typeof PERSONS] ?? [];
      return { body: { items, total: items.length } };
    },
    "GET /treasury/cashboxes": [{ id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [],
    "GET /treasury/pos": [],
  };
}

describe("window road c", () => {
  it("defines a tour and records a cost against its supplier", async () => {
    const { service } = road;
    service.serve({ "GET /tenant": agencyContext(), ...frameAnswers(), ...tourDesk() });
    await road.start();
    const d = () => road.driver;
    const form = { role: "dialog", name: "تور جدید" } as const;

    await road.step("the tours page", async () => {
      await enterLoggedIn(d(), "/");
      await followMenu(d(), "تورها", /^\/safar\/tours\/?$/);
      await find(d(), { text: "توری تعریف نشده" }, FIRST_LOAD_MS);
    });
    await road.step("a new tour", async () => {
      await click(d(), { role: "button", name: /تور جدید/, nth: 0 });
      await type(d(), { role: "textbox", name: "نام تور", within: form }, "تور قشم");
      await type(d(), { role: "textbox", name: "مقصد", within: form }, "قشم");
      await type(d(), { role: "textbox", name: "رفت", within: form }, "14030514");
      await type(d(), { role: "textbox", name: "برگشت", within: form }, "14030517");
      await type(d(), { role: "textbox", name: "ظرفیت", within: form }, "۲۰");
      await type(d(), { role: "textbox", name: "قیمت بزرگسال", within: form }, "185000000");
      await type(d(), { role: "textbox", name: "قیمت کودک", within: form }, "120000000");
      await click(d(), { role: "button", name: "ذخیره", within: form });
      await gone(d(), form);
      await find(d(), { role: "heading", name: "تور قشم" });
      const noon = (day: number) => d().executeScript(`return new Date(2024, 7, ${day}, 12).toISOString()`);
      expect(sent(service.calls, "POST /safar/tours").map((c) => c.body)).toEqual([
        {
          name: "تور قشم",
          destination: "قشم",
          departAt: await noon(4),
          returnAt: await noon(7),
          capacity: 20,
          price: "185000000",
          childPrice: "120000000",
        },
      ]);
    });
    const detail = { role: "dialog", name: "تور قشم" } as const;
    const costForm = { role: "dialog", name: "هزینه تور قشم" } as const;
    await road.step("a cost against the supplier", async () => {
      await click(d(), { role: "button", name: "جزئیات" });
      await find(d(), { text: "هزینه‌ای ثبت نشده", within: detail });
      await click(d(), { role: "button", name: "ثبت هزینه", within: detail });
      await click(d(), { role: "combobox", name: "تأمین‌کننده", within: costForm });
      await click(d(), { role: "option", name: /هتل ساحل/ });
      await click(d(), { role: "option", name: "راهنما و لیدر", within: { role: "combobox", name: "نوع", within: costForm } });
      await type(d(), { role: "textbox", name: "شرح", within: costForm }, "لیدر تور");
      await type(d(), { role: "textbox", name: "مبلغ", within: costForm }, "۱۵۰۰۰۰۰۰");
      await click(d(), { role: "button", name: "ثبت هزینه", within: costForm });
      await notice(d(), "هزینه ثبت شد");
      expect(sent(service.calls, "POST /safar/tours/tour-1/costs").map((c) => c.body)).toEqual([
        { supplierId: "p-s1", kind: "guide", description: "لیدر تور", amount: "15000000" },
      ]);
    });
    await road.step("the cost in the tour's detail", async () => {
      await find(d(), { text: "لیدر تور", within: detail });
      await until("the costs asked for", () => sent(service.calls, "GET /safar/tours/tour-1").length >= 2, true);
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });
  });
});

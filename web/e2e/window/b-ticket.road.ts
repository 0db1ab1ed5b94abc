// Road b: a plane ticket issued for two travellers, paid half in cash and half
// by card reader, then refunded with a penalty and a fee; the service books
// each under the key it carries, once.
import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { issuedTicket, ticketDesk } from "../services/travel";
import { frameAnswers, loginAnswers, sent } from "../steps";
import { click, find, FIRST_LOAD_MS, gone, notice, type, until, useWindow } from "./window";
import { bookings, followMenu, logIn, UUID } from "./roads";

const road = useWindow("b");

/** The ticket desk of the service, booking an issue and a refund once under their keys. */
function ticketDeskBooked() {
  const booked = bookings();
  const answers = {
    ...ticketDesk([], booked.once),
    "GET /treasury/shifts/current": null,
    "GET /tax/rates": [],
    "GET /promotions/active": [],
  };
  return { answers, booked };
}

describe("window road b", () => {
  it("issues a ticket and refunds it, each booked once under its key", async () => {
    const { service } = road;
    const desk = ticketDeskBooked();
    service.serve({ ...loginAnswers, ...frameAnswers(), "GET /tenant": agencyContext(), ...desk.answers });
    await road.start();
    const d = () => road.driver;
    await road.step("logging in", () => logIn(d()));

    await road.step("the ticket desk", async () => {
      await followMenu(d(), "صدور بلیت", /^\/safar\/tickets\/?$/);
      await find(d(), { text: /^کارمزد \S+ بلیت فعال:/ }, FIRST_LOAD_MS);
    });

    const form = { role: "dialog", name: "صدور بلیت" } as const;
    await road.step("filling the ticket", async () => {
      await click(d(), { role: "button", name: /^صدور بلیت\s*Alt\+N$/ });
      await find(d(), form);
      await type(d(), { role: "textbox", name: "مسیر / شرح", within: form }, "تهران ← مشهد");
      await click(d(), { role: "combobox", name: "مشتری", within: form });
      await click(d(), { role: "option", name: /شرکت سفرگستر/ });
      await click(d(), { role: "combobox", name: "تأمین‌کننده (ایرلاین/کانتر)", within: form });
      await click(d(), { role: "option", name: /کانتر ایرلاین/ });
      await type(d(), { role: "textbox", name: "تاریخ سفر", within: form }, "14030514");
      await type(d(), { role: "textbox", name: "PNR / شماره رزرو", within: form }, "xk7q");
      await type(d(), { role: "textbox", name: "نرخ تأمین‌کننده (کل)", within: form }, "42000000");
      await type(d(), { role: "textbox", name: "قیمت فروش (کل)", within: form }, "۴۴۵۰۰۰۰۰");
      await find(d(), { text: "کارمزد آژانس: ۲٬۵۰۰٬۰۰۰ ریال", within: form });
      await type(d(), { role: "textbox", name: "نام مسافر 1", within: form }, "علی رضایی");
      await type(d(), { role: "textbox", name: "مدرک مسافر 1", within: form }, "۰۰۱۲۳۴۵۶۷۸");
      await click(d(), { role: "button", name: "+ مسافر", within: form });
      await type(d(), { role: "textbox", name: "نام مسافر 2", within: form }, "Sara Rezaei");
      await type(d(), { role: "textbox", name: "مدرک مسافر 2", within: form }, "p7654321");
      await click(d(), { role: "button", name: "ادامه و دریافت", within: form });
    });

    const settle = { role: "dialog", name: "دریافت بلیت" } as const;
    await road.step("paying half in cash, half by card reader", async () => {
      await find(d(), settle);
      await type(d(), { role: "textbox", name: "مبلغ", within: settle }, "22250000");
      await click(d(), { role: "button", name: "روش دیگر", within: settle });
      await until(
        "the second amount",
        async () => (await find(d(), { role: "textbox", name: "مبلغ", within: settle, nth: 1 })).getAttribute("value"),
        "22٬250٬000",
      );
      await click(d(), { role: "button", name: /ثبت نهایی/, within: settle });
      await notice(d(), "بلیت ۱۰۰۹ صادر شد");
      await gone(d(), settle);
    });

    await road.step("what the service booked for the ticket", async () => {
      const issued = sent(service.calls, "POST /safar/tickets");
      expect(issued).toHaveLength(1);
      const { opId, ...issue } = issued[0].body as Record<string, unknown>;
      expect(opId).toMatch(UUID);
      const noon = await d().executeScript("return new Date(2024, 7, 4, 12).toISOString()");
      expect(issue).toStrictEqual(issuedTicket(noon));
      expect(issued[0].headers["x-tenant-id"]).toBe("t-safar-1");
      expect(desk.booked.keys("issue")).toEqual([opId]);
    });

    const refund = { role: "dialog", name: "استرداد بلیت ۱۰۰۹ — شرکت سفرگستر" } as const;
    await road.step("refunding with a penalty and a fee", async () => {
      await click(d(), { role: "button", name: "استرداد بلیت ۱۰۰۹" });
      await find(d(), refund);
      await type(d(), { role: "textbox", name: "جریمه استرداد تأمین‌کننده", within: refund }, "3000000");
      await type(d(), { role: "textbox", name: "کارمزد استرداد آژانس", within: refund }, "500000");
      await find(d(), { text: "قابل استرداد به مشتری: ۳۸٬۵۰۰٬۰۰۰", within: refund });
      await click(d(), { role: "button", name: "ثبت و پرداخت", within: refund });
      const payout = { role: "dialog", name: "پرداخت استرداد بلیت ۱۰۰۹" } as const;
      await click(d(), { role: "button", name: /ثبت نهایی/, within: payout });
      await notice(d(), "استرداد بلیت ۱۰۰۹ ثبت شد");
      await gone(d(), refund);
      await find(d(), { text: "استرداد (جریمه ۳٬۰۰۰٬۰۰۰)" });
    });

    await road.step("what the service booked for the refund", async () => {
      const refunds = sent(service.calls, "POST /safar/tickets/t-9/refund");
      expect(refunds).toHaveLength(1);
      const { opId, ...body } = refunds[0].body as Record<string, unknown>;
      expect(opId).toMatch(UUID);
      expect(opId).not.toBe(desk.booked.keys("issue")[0]);
      expect(body).toStrictEqual({ penalty: "3000000", fee: "500000", payout: [{ method: "cash", amount: "38500000", cashBoxId: "box-1" }] });
      expect(desk.booked.keys("refund")).toEqual([opId]);
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });
  });
});

import { describe, expect, it } from "vitest";
import type { Ticket } from "@/travel/tickets/types";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser } from "./browser";
import { issuedTicket, ticketDesk } from "./services/travel";
import { FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, menu, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

/** A train ticket issued earlier, so the desk does not start empty. */
const earlier: Ticket = {
  id: "t-2",
  number: "1002",
  kind: "train",
  kindLabel: "بلیت قطار",
  route: "تهران ← اصفهان",
  pnr: "",
  travelDate: null,
  passengers: [{ name: "رضا کریمی", nationalId: "0099999999" }],
  customer: "رضا کریمی",
  supplier: "رجا",
  fare: "1000000",
  price: "1200000",
  margin: "200000",
  penalty: null,
  status: "issued",
};

describe("travel main road", () => {
  it("issues a plane ticket for two travellers paid half in cash and half by card reader, then refunds it with a penalty and a fee", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...loginAnswers,
      ...frameAnswers(),
      "GET /tenant": agencyContext(),
      // The start page leads on to the first page of the menu, the counter sale.
      "GET /treasury/shifts/current": null,
      "GET /tax/rates": [],
      "GET /promotions/active": [],
      ...ticketDesk([earlier]),
    });

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await menu(page).getByRole("link", { name: "صدور بلیت" }).click();
    await page.waitForURL(/\/safar\/tickets\/?$/);

    // The desk lists the earlier ticket and counts its fee.
    const fees = page.getByText(/کارمزد \S+ بلیت فعال:/);
    await fees.waitFor({ timeout: FIRST_LOAD_MS });
    expect(await fees.textContent()).toBe("کارمزد ۱ بلیت فعال: ۲۰۰٬۰۰۰");

    // ---- issuing ----
    await page.getByRole("button", { name: "صدور بلیت", exact: true }).click();
    const form = page.getByRole("dialog", { name: "صدور بلیت" });
    await form.waitFor();
    await form.getByRole("combobox", { name: "نوع" }).selectOption("flight");
    await form.getByRole("textbox", { name: "مسیر / شرح" }).fill("تهران ← مشهد");
    await form.getByRole("combobox", { name: "مشتری" }).click();
    await form.getByRole("option", { name: /شرکت سفرگستر/ }).click();
    await form.getByRole("combobox", { name: "تأمین‌کننده (ایرلاین/کانتر)" }).click();
    await form.getByRole("option", { name: /کانتر ایرلاین/ }).click();
    await form.getByRole("textbox", { name: "تاریخ سفر" }).pressSequentially("14030514");
    await form.getByRole("textbox", { name: "PNR / شماره رزرو" }).pressSequentially("xk7q");
    expect(await form.getByRole("textbox", { name: "PNR / شماره رزرو" }).inputValue()).toBe("XK7Q");
    await form.getByRole("textbox", { name: "نرخ تأمین‌کننده (کل)" }).pressSequentially("42000000");
    await form.getByRole("textbox", { name: "قیمت فروش (کل)" }).pressSequentially("۴۴۵۰۰۰۰۰");
    await form.getByText("کارمزد آژانس: ۲٬۵۰۰٬۰۰۰ ریال").waitFor();
    await form.getByRole("textbox", { name: "نام مسافر 1" }).fill("علی رضایی");
    await form.getByRole("textbox", { name: "مدرک مسافر 1" }).fill("۰۰۱۲۳۴۵۶۷۸");
    await form.getByRole("button", { name: "+ مسافر" }).click();
    await form.getByRole("textbox", { name: "نام مسافر 2" }).fill("Sara Rezaei");
    await form.getByRole("textbox", { name: "مدرک مسافر 2" }).fill("p7654321");
    await form.getByRole("button", { name: "ادامه و دریافت" }).click();

    // Half in cash on the default box, the rest on the card reader.
    const settle = page.getByRole("dialog", { name: "دریافت بلیت" });
    await settle.waitFor();
    const cash = settle.getByRole("textbox", { name: "مبلغ" });
    await cash.fill("");
    await cash.pressSequentially("22250000");
    await settle.getByRole("button", { name: "روش دیگر" }).click();
    await expect.poll(() => settle.getByRole("textbox", { name: "مبلغ" }).nth(1).inputValue()).toBe("22٬250٬000");
    await settle.getByRole("button", { name: /ثبت نهایی/ }).click();

    await page.getByText("بلیت ۱۰۰۹ صادر شد").waitFor();
    await settle.waitFor({ state: "detached" });
    await form.waitFor({ state: "detached" });

    const issued = sent(service.calls, "POST /safar/tickets");
    expect(issued).toHaveLength(1);
    const { opId: issueOp, ...issue } = issued[0].body as Record<string, unknown>;
    expect(issueOp).toMatch(UUID);
    // The travel day at noon of the browser's own time zone.
    const noon = await page.evaluate(() => new Date(2024, 7, 4, 12).toISOString());
    expect(issue).toStrictEqual(issuedTicket(noon));
    expect(issued[0].headers["x-tenant-id"]).toBe("t-safar-1");

    // The list is read again and shows the new ticket with its fee.
    const row = page.getByRole("row").filter({ hasText: "۱۰۰۹" });
    await row.waitFor();
    expect(await row.getByRole("cell").allTextContents()).toEqual([
      "۱۰۰۹",
      "بلیت هواپیما",
      "تهران ← مشهدXK7Q",
      "۱۴ مرداد",
      "علی رضایی، Sara Rezaei",
      "شرکت سفرگستر",
      "کانتر ایرلاین",
      "۴۲٬۰۰۰٬۰۰۰",
      "۴۴٬۵۰۰٬۰۰۰",
      "۲٬۵۰۰٬۰۰۰",
      "استرداد",
    ]);
    await page.getByText("کارمزد ۲ بلیت فعال: ۲٬۷۰۰٬۰۰۰").waitFor();

    // ---- the refund: the supplier keeps a penalty, the agency a fee, the rest is paid out in cash ----
    await row.getByRole("button", { name: "استرداد بلیت ۱۰۰۹" }).click();
    const refund = page.getByRole("dialog", { name: "استرداد بلیت ۱۰۰۹ — شرکت سفرگستر" });
    await refund.waitFor();
    await refund.getByRole("textbox", { name: "جریمه استرداد تأمین‌کننده" }).fill("");
    await refund.getByRole("textbox", { name: "جریمه استرداد تأمین‌کننده" }).pressSequentially("3000000");
    await refund.getByRole("textbox", { name: "کارمزد استرداد آژانس" }).fill("");
    await refund.getByRole("textbox", { name: "کارمزد استرداد آژانس" }).pressSequentially("500000");
    await refund.getByText("قابل استرداد به مشتری: ۳۸٬۵۰۰٬۰۰۰").waitFor();
    await refund.getByRole("button", { name: "ثبت و پرداخت" }).click();

    const payout = page.getByRole("dialog", { name: "پرداخت استرداد بلیت ۱۰۰۹" });
    await payout.waitFor();
    await payout.getByRole("button", { name: /ثبت نهایی/ }).click();
    await page.getByText("استرداد بلیت ۱۰۰۹ ثبت شد").waitFor();
    await refund.waitFor({ state: "detached" });

    const refunds = sent(service.calls, "POST /safar/tickets/t-9/refund");
    expect(refunds).toHaveLength(1);
    const { opId: refundOp, ...refunded } = refunds[0].body as Record<string, unknown>;
    expect(refundOp).toMatch(UUID);
    expect(refundOp).not.toBe(issueOp);
    expect(refunded).toStrictEqual({
      penalty: "3000000",
      fee: "500000",
      payout: [{ method: "cash", amount: "38500000", cashBoxId: "box-1" }],
    });

    // Refunded, the ticket no longer earns its fee and offers no second refund.
    await row.getByText("استرداد (جریمه ۳٬۰۰۰٬۰۰۰)").waitFor();
    expect(await row.getByRole("button").count()).toBe(0);
    await page.getByText("کارمزد ۱ بلیت فعال: ۲۰۰٬۰۰۰").waitFor();

    // At 1366 px the table fits its card: the refund column is not cut off at the left edge.
    await page.setViewportSize({ width: 1366, height: 768 });
    const table = page.locator("table").first();
    await expect.poll(() => table.evaluate((t: Element) => t.scrollWidth - t.parentElement!.clientWidth)).toBeLessThanOrEqual(0);

    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

/** The laundry as the stubbed service keeps it: the one order taken in on the road. */
function laundryService() {
  let order: null | Record<string, unknown> = null;
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    ...counterAnswers,
    "GET /treasury/pos": [{ id: "pos1", name: "کارت‌خوان ملت", bankAccountId: null, isActive: true }],
    "GET /persons": { items: [{ id: "c1", displayName: "مریم احمدی", mobile: "09120000011" }], total: 1 },
    "GET /items": {
      items: [
        { id: "s1", name: "کت و شلوار", kind: "service" },
        { id: "s2", name: "پالتو", kind: "service" },
      ],
      total: 2,
    },
    "GET /khoshkshooi/orders": () => ({ body: order ? [order] : [] }),
    "POST /khoshkshooi/orders/quote": { total: "1200000", dueAt: new Date(Date.now() + 2 * 86_400_000).toISOString() },
    "POST /khoshkshooi/orders": () => {
      order = {
        id: "o1",
        number: 1023,
        express: false,
        customer: "مریم احمدی",
        pieces: [
          { id: "p1", tag: "1023-01", name: "کت و شلوار", color: "", stain: false, damage: "0" },
          { id: "p2", tag: "1023-02", name: "پالتو", color: "قرمز", stain: true, damage: "0" },
        ],
        dueAt: new Date(Date.now() + 2 * 86_400_000).toISOString(),
        late: false,
        total: "1500000",
        prepaid: "1200000",
        remaining: "300000",
        status: "received",
      };
      return { body: { number: 1023, tags: ["1023-01", "1023-02"] } };
    },
    "POST /khoshkshooi/orders/o1/status": ({ body }: ServiceCall) => {
      const to = (body as { to: string }).to;
      order = { ...order, status: to, ...(to === "delivered" ? { remaining: "0" } : {}) };
      return { body: to === "delivered" ? { invoice: { number: 5031 } } : {} };
    },
  };
}

describe("dry-cleaning road", () => {
  it("takes two pieces in with half the prepayment in cash and half by card, readies the order and delivers it paying the rest", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, laundryService());
    await storeSession(page, shared.site.url, "t-safar-1");

    await page.goto(`${shared.site.url}/khoshkshooi/orders/`);
    await page.getByRole("button", { name: "پذیرش", exact: true }).click({ timeout: FIRST_LOAD_MS });
    const form = page.getByRole("dialog", { name: "پذیرش لباس" });
    await form.getByRole("combobox", { name: "مشتری" }).click();
    await form.getByRole("option", { name: /مریم احمدی/ }).click();
    await form.getByRole("combobox", { name: "خدمت ۱" }).click();
    await form.getByRole("option", { name: /کت و شلوار/ }).click();
    await form.getByRole("button", { name: "قطعه", exact: true }).click();
    await form.getByRole("combobox", { name: "خدمت ۲" }).click();
    await form.getByRole("option", { name: /پالتو/ }).click();
    await form.getByLabel("رنگ ۲").fill("قرمز");
    await form.getByLabel("لکه‌بری ۲").check();
    await form.getByRole("button", { name: "محاسبه" }).click();
    await form.getByTestId("laundry-quote").waitFor();

    await form.getByRole("button", { name: "پیش‌پرداخت و ثبت" }).click();
    const prepay = page.getByRole("dialog", { name: "پیش‌پرداخت خشکشویی" });
    const confirm = prepay.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await prepay.getByLabel("مبلغ").fill("600000");
    await prepay.getByRole("button", { name: "روش دیگر" }).click();
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await page.getByText("پذیرش ۱۰۲۳ ثبت شد — برچسب‌ها: 1023-01، 1023-02").waitFor();

    await page.getByRole("button", { name: "برچسب‌ها ۱۰۲۳" }).click();
    const tags = page.getByRole("dialog", { name: "برچسب‌های پذیرش ۱۰۲۳" });
    await tags.getByText("1023-02").waitFor();
    await tags.getByText("پالتو، قرمز").waitFor();
    await tags.getByRole("button", { name: "انصراف" }).click();

    await page.getByRole("button", { name: "شروع شستشو ۱۰۲۳" }).click();
    await page.getByRole("button", { name: "آماده شد ۱۰۲۳" }).click();
    await page.getByRole("button", { name: "تحویل ۱۰۲۳" }).click();
    const settle = page.getByRole("dialog", { name: "تحویل پذیرش ۱۰۲۳" });
    const deliver = settle.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => deliver.isEnabled()).toBe(true);
    await deliver.click();
    await page.getByText("تحویل شد — فاکتور ۵۰۳۱").waitFor();
    await page.getByTestId("laundry-1023").getByText("تحویل شد", { exact: true }).waitFor();

    const intakes = sent(service.calls, "POST /khoshkshooi/orders");
    expect(intakes).toHaveLength(1);
    expect(intakes[0].body).toMatchObject({
      personId: "c1",
      express: false,
      pieces: [
        { itemId: "s1", stain: false },
        { itemId: "s2", color: "قرمز", stain: true },
      ],
      prepay: [
        { method: "cash", amount: "600000", cashBoxId: "cb1" },
        { method: "pos", amount: "600000", posTerminalId: "pos1" },
      ],
      opId: expect.any(String),
    });
    const steps = sent(service.calls, "POST /khoshkshooi/orders/o1/status").map((c) => c.body);
    expect(steps).toHaveLength(3);
    expect(steps.slice(0, 2)).toEqual([{ to: "cleaning" }, { to: "ready" }]);
    expect(steps[2]).toMatchObject({
      to: "delivered",
      payments: [{ method: "cash", amount: "300000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

/** The washing shop as the stubbed service keeps it: the one order taken in on the road. */
function washService() {
  let order: null | Record<string, unknown> = null;
  const setStatus = (status: string) => {
    order = { ...order, status };
  };
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    ...counterAnswers,
    "GET /farsh/settings": { wash: "500000", "wash-repair": "800000", fringe: "650000", minCharge: "1500000" },
    "GET /persons": { items: [{ id: "c1", displayName: "مریم احمدی", mobile: "09120000011" }], total: 1 },
    "GET /farsh/washes": () => ({ body: order ? [order] : [] }),
    "POST /farsh/washes/quote": { total: "5637500" },
    "POST /farsh/washes": () => {
      order = {
        id: "w1",
        number: 31,
        customer: "مریم احمدی",
        address: "کوچه نسترن",
        rugs: [
          { label: "شستشو", size: "6 متری", charge: "3000000" },
          { label: "شستشو", size: "قالیچه", charge: "1687500" },
        ],
        area: 9.375,
        dueAt: new Date().toISOString(),
        total: "5637500",
        status: "received",
      };
      return { body: { number: 31 } };
    },
    "POST /farsh/washes/w1/status": ({ body }: ServiceCall) => {
      const to = (body as { to: string }).to;
      setStatus(to);
      return { body: to === "delivered" ? { invoice: { number: 5021 } } : {} };
    },
  };
}

describe("rug-washing road", () => {
  it("takes two rugs in, quotes and registers them, readies the order and delivers it paying cash", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, washService());
    await storeSession(page, shared.site.url, "t-safar-1");

    await page.goto(`${shared.site.url}/farsh/wash/`);
    await page.getByRole("button", { name: "پذیرش فرش" }).click({ timeout: FIRST_LOAD_MS });
    const form = page.getByRole("dialog", { name: "پذیرش فرش برای شستشو" });
    await form.getByRole("combobox", { name: "مشتری" }).click();
    await form.getByRole("option", { name: /مریم احمدی/ }).click();
    await form.getByRole("button", { name: "فرش", exact: true }).click();
    await form.getByLabel("نشانی").fill("کوچه نسترن");
    await form.getByRole("button", { name: "محاسبه" }).click();
    await form.getByTestId("wash-quote").waitFor();
    await form.getByRole("button", { name: "ثبت پذیرش" }).click();
    await page.getByText("پذیرش ۳۱ ثبت شد").waitFor();
    expect(sent(service.calls, "POST /farsh/washes")[0].body).toMatchObject({
      personId: "c1",
      rugs: [
        { widthCm: 200, lengthCm: 300, service: "wash" },
        { widthCm: 150, lengthCm: 225, service: "wash" },
      ],
      pickupFee: "0",
      address: "کوچه نسترن",
      dueAt: expect.stringMatching(/T\d\d:00:00\.000Z$/),
    });

    await page.getByRole("button", { name: "شروع شستشو سفارش ۳۱" }).click();
    await page.getByRole("button", { name: "آماده شد سفارش ۳۱" }).click();
    await page.getByRole("button", { name: "تحویل سفارش ۳۱" }).click();
    const settle = page.getByRole("dialog", { name: "تحویل قالیشویی ۳۱" });
    const confirm = settle.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await page.getByText("تحویل شد — فاکتور ۵۰۲۱").waitFor();
    await page.getByTestId("wash-31").getByText("تحویل شد", { exact: true }).waitFor();

    const steps = sent(service.calls, "POST /farsh/washes/w1/status").map((c) => c.body);
    expect(steps).toHaveLength(3);
    expect(steps.slice(0, 2)).toMatchObject([{ to: "washing" }, { to: "ready" }]);
    expect(steps[2]).toMatchObject({
      to: "delivered",
      payments: [{ method: "cash", amount: "5637500", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

import { describe, expect, it } from "vitest";
import type { Route } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { E2E_API_BASE, stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, storeSession } from "./steps";

const shared = useSiteAndBrowser();

const drug = (id: string, name: string, insured: boolean) => ({ id, code: id, name, kind: "goods", customFields: { insured } });

/** The pharmacy as the stubbed service keeps it: one insurer, two drugs, package checks and the preview. */
function pharmacyService() {
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    ...counterAnswers,
    "GET /darookhane/insurers": [
      { personId: "ins-1", name: "تأمین اجتماعی", code: "tamin", coverBp: 7000, isActive: true, pendingCount: 0, pending: "0" },
    ],
    "GET /items": ({ url }: ServiceCall) => {
      const all = [drug("d1", "آموکسی‌سیلین ۵۰۰", true), drug("d2", "استامینوفن ۳۲۵", false)];
      const search = url.searchParams.get("search") ?? "";
      return { body: { items: all.filter((d) => d.name.includes(search)), total: 2 } };
    },
    "POST /darookhane/verify": ({ body }: ServiceCall) => ({
      body: { uid: (body as { uid: string }).uid, result: "authentic", label: "اصل", message: "" },
    }),
    "POST /darookhane/prescriptions/preview": { total: "1500000", insurer: "700000", patient: "800000", coverBp: 7000 },
  };
}

describe("pharmacy road", () => {
  it("dispenses two drugs with an insurer and an authentic package, the patient's share paid in cash across a lost answer", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, pharmacyService());
    // The dispensing itself: the first answer never arrives, the second is the service's booking.
    const dispensed: Array<Record<string, unknown>> = [];
    await page.route(`${E2E_API_BASE}/darookhane/prescriptions`, async (route: Route) => {
      if (route.request().method() !== "POST") return route.fallback();
      dispensed.push(route.request().postDataJSON() as Record<string, unknown>);
      if (dispensed.length === 1) return route.abort("connectionreset");
      return route.fulfill({
        status: 200,
        headers: { "access-control-allow-origin": "*" },
        contentType: "application/json",
        body: JSON.stringify({ number: 41, invoice: { number: 5012 } }),
      });
    });
    await storeSession(page, shared.site.url, "t-safar-1");

    await page.goto(`${shared.site.url}/darookhane/rx/`);
    const insurer = page.getByLabel("بیمه‌گر");
    await insurer.locator("option", { hasText: "تأمین اجتماعی — ۷۰٪" }).waitFor({ state: "attached", timeout: FIRST_LOAD_MS });
    await insurer.selectOption("ins-1");
    for (const name of ["آموکسی‌سیلین ۵۰۰", "استامینوفن ۳۲۵"]) {
      await page.getByRole("combobox", { name: "افزودن دارو" }).click();
      await page.getByRole("option", { name: new RegExp(name) }).click();
      await page.getByLabel(`تعداد ${name}`).waitFor();
    }
    await page.getByLabel("شناسه رهگیری").fill("IRC-7001-AB");
    await page.getByLabel("شناسه رهگیری").press("Enter");
    await page.getByRole("list", { name: "بسته‌های استعلام‌شده" }).getByText("اصل").waitFor();
    await page.getByTestId("rx-preview").getByText("۸۰۰٬۰۰۰").waitFor();

    await page.getByRole("button", { name: "دریافت سهم بیمار و ثبت" }).click();
    const settle = page.getByRole("dialog", { name: "دریافت سهم بیمار" });
    const confirm = settle.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await expect.poll(() => dispensed.length).toBe(1);
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    const done = page.getByText("نسخه ۴۱ پیچیده شد (فاکتور ۵۰۱۲)");
    await done.waitFor();
    expect(await done.count()).toBe(1);

    expect(dispensed).toHaveLength(2);
    expect(dispensed[0]).toMatchObject({
      personId: null,
      insurerId: "ins-1",
      lines: [
        { itemId: "d1", qty: "1" },
        { itemId: "d2", qty: "1" },
      ],
      uids: ["IRC-7001-AB"],
      payments: [{ method: "cash", amount: "800000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(dispensed[1]).toEqual(dispensed[0]);
    await page.getByText("قلمی اضافه نشده").waitFor();
    expect(await insurer.inputValue()).toBe("ins-1");
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

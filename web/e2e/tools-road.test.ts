import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { useSiteAndBrowser, stubService, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const RESTORED_NAME = "آژانس بازیابی‌شده";

describe("tools road", () => {
  it("shows the dashboard, imports a checked file once and restores a backup into a new business", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...loginAnswers,
      ...frameAnswers(),
      "GET /tenant": ({ headers }: ServiceCall) => ({
        body: headers["x-tenant-id"] === "t-new" ? agencyContext({ tenant: { ...agencyContext().tenant, name: RESTORED_NAME } }) : agencyContext(),
      }),
      "GET /help/onboarding": { dismissed: false, total: 4, done: 1, steps: [
        { id: "items", title: "تعریف خدمات", body: "اولین خدمت را تعریف کنید", href: "/inventory/items", done: true },
        { id: "first-sale", title: "اولین فروش", body: "یک فاکتور صادر کنید", href: null, done: false },
      ] },
      "GET /dashboard": [
        { widget: "sales-today", size: "sm", data: { amount: "2500000", count: 4, yesterday: "1000000" } },
        { widget: "sales-chart", size: "lg", data: [
          { date: "2026-12-14", amount: "1000000", count: 2 },
          { date: "2026-12-15", amount: "1500000", count: 2 },
        ] },
      ],
      "POST /import/persons": ({ body }: ServiceCall) => {
        const b = body as { rows: unknown[]; dryRun: boolean };
        return { body: { total: b.rows.length, ok: b.rows.length, errors: [], ...(b.dryRun ? {} : { created: b.rows.length }) } };
      },
      "GET /backup/snapshots": [],
      "POST /backup/restore": { tenantId: "t-new" },
    });

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await page.goto(`${shared.site.url}/`);
    await page.getByText("فروش امروز").waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByRole("img", { name: "نمودار فروش روزانه ۳۰ روز اخیر" }).waitFor();
    expect(await page.getByText("جمع ۳۰ روز: ۲٬۵۰۰٬۰۰۰ ریال").count()).toBe(1);
    expect(await page.getByRole("progressbar", { name: "پیشرفت راه‌اندازی" }).getAttribute("aria-valuenow")).toBe("25");

    // ---- import ----
    await page.goto(`${shared.site.url}/tools/import/`);
    await page.getByLabel("نوع اطلاعات").waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByLabel("نوع اطلاعات").selectOption("persons");
    await page.getByLabel("فایل (xlsx یا csv)").setInputFiles({
      name: "persons.csv", mimeType: "text/csv", buffer: Buffer.from("name,mobile\nرضا,09120000001\nمینا,09120000002\n"),
    });
    await page.getByText("پیش‌نمایش (۲ ردیف)").waitFor();
    const final = page.getByRole("button", { name: "ورود نهایی" });
    expect(await final.isDisabled()).toBe(true);
    await page.getByRole("button", { name: "بررسی" }).click();
    await page.getByText("۲ ردیف، ۲ سالم، ۰ خطا").waitFor();
    await final.click();
    await page.getByText("۲ ردیف وارد شد").waitFor();
    expect(await final.isDisabled()).toBe(true);
    const imports = sent(service.calls, "POST /import/persons");
    expect(imports.map((c) => (c.body as { dryRun: boolean }).dryRun)).toEqual([true, false]);
    expect((imports[1].body as { rows: unknown[] }).rows[0]).toEqual({ name: "رضا", mobile: "09120000001" });

    // ---- restore ----
    await page.goto(`${shared.site.url}/tools/backup/`);
    await page.getByText("هنوز نسخه ابری گرفته نشده").waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByLabel("فایل پشتیبان (.json.gz)").setInputFiles({ name: "b.json.gz", mimeType: "application/gzip", buffer: Buffer.from([1, 2, 250]) });
    await page.getByRole("button", { name: "بازیابی", exact: true }).click();
    await page.getByRole("heading", { name: RESTORED_NAME }).waitFor({ timeout: FIRST_LOAD_MS });
    expect(new URL(page.url()).pathname).toBe("/");
    const restore = sent(service.calls, "POST /backup/restore")[0];
    expect(restore.body).toEqual({ file: "AQL6" });
    expect(restore.headers["x-tenant-id"]).toBeUndefined();
    expect(await page.evaluate(() => localStorage.getItem("kelvaro.tenant"))).toBe(JSON.stringify("t-new"));
    await page.close();
  });
});

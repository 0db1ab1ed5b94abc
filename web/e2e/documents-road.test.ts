import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useSiteAndBrowser, SCREENSHOTS, stubService } from "./browser";
import { documentsService } from "./services/documents";
import { FIRST_LOAD_MS, loginAnswers, logInByCode, menu, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

async function pick(page: Page, name: string, option: RegExp, box = page.getByRole("combobox", { name })) {
  await box.click();
  await box.fill(option.source.slice(0, 2));
  await page.getByRole("option", { name: option }).click();
}

async function confirmSettlement(page: Page, title: string, amount?: string) {
  const dialog = page.getByRole("dialog", { name: title });
  await dialog.waitFor();
  await expect.poll(() => dialog.getByLabel("صندوق").inputValue()).toBe("cb1");
  if (amount) await dialog.getByLabel("مبلغ").fill(amount);
  const confirm = dialog.getByRole("button", { name: /ثبت نهایی/ });
  await expect.poll(() => confirm.isEnabled()).toBe(true);
  await confirm.click();
  await dialog.waitFor({ state: "detached" });
}

const remaining = (page: Page) => page.locator("[data-total=remaining] dd");

describe("sales documents road", () => {
  it("sells to a customer, half in cash and half on credit, settles the rest and prints on A4", async () => {
    const page = await shared.browser.context.newPage();
    const answers = { ...loginAnswers, ...documentsService() };
    const service = await stubService(page, answers);
    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");

    await menu(page).getByRole("link", { name: "فاکتورهای فروش" }).click();
    await page.getByRole("heading", { name: "فاکتورهای فروش" }).waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByRole("button", { name: /فاکتور فروش جدید/ }).first().click();
    await page.getByRole("heading", { name: "فاکتور فروش جدید" }).waitFor({ timeout: FIRST_LOAD_MS });

    await pick(page, "شخص", /مریم کاظمی/);
    await pick(page, "کالا", /خودکار/, page.getByRole("combobox", { name: "کالا" }).nth(0));
    await pick(page, "کالا", /دفتر/, page.getByRole("combobox", { name: "کالا" }).nth(1));
    await page.getByText("۴۵٬۰۰۰").first().waitFor();

    const register = page.getByRole("button", { name: /ثبت و تسویه/ });
    await expect.poll(() => register.isEnabled()).toBe(true);
    await register.click();
    await confirmSettlement(page, "دریافت از مشتری", "22500");
    await page.getByText("فاکتور فروش ۱۲ ثبت شد").waitFor();
    await page.getByRole("heading", { name: "فاکتور فروش ۱۲" }).waitFor();
    await expect.poll(() => remaining(page).textContent()).toBe("۲۲٬۵۰۰");

    const [finalize] = sent(service.calls, "POST /invoices/inv-1/finalize");
    expect(finalize.body).toMatchObject({ payments: [{ method: "cash", amount: "22500", cashBoxId: "cb1" }] });
    expect(sent(service.calls, "POST /invoices")[0].body).toMatchObject({ type: "sale", personId: "c-1" });

    await page.getByRole("button", { name: "تسویه مانده" }).click();
    await confirmSettlement(page, "تسویه مانده");
    await page.getByText("تسویه ثبت شد").waitFor();
    await expect.poll(() => remaining(page).textContent()).toBe("۰");
    expect(sent(service.calls, "POST /invoices/inv-1/pay")[0].body).toMatchObject({ payments: [{ method: "cash", amount: "22500" }] });

    // The print tab is a new page of the same browser context: the same service answers it.
    await stubService(shared.browser.context as unknown as Page, answers);
    const [print] = await Promise.all([shared.browser.context.waitForEvent("page"), page.getByRole("button", { name: "چاپ" }).click()]);
    await print.waitForLoadState();
    expect(new URL(print.url()).pathname.replace(/\/$/, "")).toBe("/print/invoice");
    await print.locator("[data-layout=a4]").waitFor({ timeout: FIRST_LOAD_MS });
    expect(await print.locator("[data-layout=a4]").textContent()).toContain("مهر و امضای خریدار");

    await menu(page).getByRole("link", { name: "فاکتورهای فروش" }).click();
    const row = page.getByRole("row").filter({ hasText: "مریم کاظمی" });
    await row.waitFor();
    expect(await row.locator("[data-cell=remaining]").textContent()).toBe("—");

    mkdirSync(SCREENSHOTS, { recursive: true });
    await page.screenshot({ path: join(SCREENSHOTS, "sales-list.png"), fullPage: true });
    expect(service.unexpected.filter((key) => key.includes("invoice"))).toEqual([]);
  });
});

describe("a half-typed sale", () => {
  it("asks before a link or a reload leaves it, and comes back after the reload without sending anything", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, { ...loginAnswers, ...documentsService() });
    // The browser's profile is shared with the road above: this one starts logged out.
    await page.goto(`${shared.site.url}/manifest.webmanifest`);
    await page.evaluate(() => localStorage.clear());
    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await menu(page).getByRole("link", { name: "فاکتورهای فروش" }).click();
    await page.getByRole("heading", { name: "فاکتورهای فروش" }).waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByRole("button", { name: /فاکتور فروش جدید/ }).first().click();
    await page.getByRole("heading", { name: "فاکتور فروش جدید" }).waitFor({ timeout: FIRST_LOAD_MS });

    await pick(page, "شخص", /مریم کاظمی/);
    await pick(page, "کالا", /خودکار/, page.getByRole("combobox", { name: "کالا" }).nth(0));
    await pick(page, "کالا", /دفتر/, page.getByRole("combobox", { name: "کالا" }).nth(1));
    await expect
      .poll(() => page.evaluate(() => Object.keys(localStorage).some((k) => k.startsWith("kelvaro.draft."))))
      .toBe(true);

    const asked: string[] = [];
    let answer: "stay" | "leave" = "stay";
    page.on("dialog", (dialog) => {
      asked.push(dialog.type());
      void (answer === "stay" ? dialog.dismiss() : dialog.accept());
    });
    // A link of the menu asks; staying keeps the editor.
    await menu(page).getByRole("link", { name: "فاکتورهای فروش" }).click();
    await expect.poll(() => asked).toEqual(["confirm"]);
    expect(new URL(page.url()).pathname.replace(/\/$/, "")).toBe("/invoice");

    // The reload asks too; leaving, the typing comes back.
    answer = "leave";
    await page.reload();
    expect(asked).toEqual(["confirm", "beforeunload"]);
    await page.getByText("پیش‌نویس ذخیره‌شده بازیابی شد").waitFor({ timeout: FIRST_LOAD_MS });
    expect(await page.getByRole("combobox", { name: "شخص" }).inputValue()).toBe("مریم کاظمی");
    const items = page.getByRole("combobox", { name: "کالا" });
    expect(await items.nth(0).inputValue()).toContain("خودکار");
    expect(await items.nth(1).inputValue()).toContain("دفتر");
    expect(sent(service.calls, "POST /invoices")).toEqual([]);

    // Thrown away, it is gone for good: nothing is asked on leaving and nothing comes back.
    await page.getByRole("button", { name: "دور انداختن پیش‌نویس" }).click();
    expect(await page.getByRole("combobox", { name: "شخص" }).inputValue()).toBe("");
    await page.reload();
    await page.getByRole("heading", { name: "فاکتور فروش جدید" }).waitFor({ timeout: FIRST_LOAD_MS });
    expect(asked).toEqual(["confirm", "beforeunload"]);
    expect(await page.getByText("پیش‌نویس ذخیره‌شده بازیابی شد").count()).toBe(0);
    await page.close();
  });
});

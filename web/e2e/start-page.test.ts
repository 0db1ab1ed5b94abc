// The start page in a real browser: its decision is made before any of the
// framework's scripts run, and the login page it leads to paints without them.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useSiteAndBrowser } from "./browser";
import { storeSession } from "./steps";

const run = useSiteAndBrowser();

/** A page on which no script of the framework can load. */
async function withoutFramework(page: Page): Promise<void> {
  await page.route(`${run.site.url}/_next/static/chunks/**`, (route) => route.abort());
}

describe("the start page", () => {
  it("sends a visitor without a session to the login page, which paints its form without the framework", async () => {
    const page = await run.browser.context.newPage();
    await withoutFramework(page);
    await page.goto(`${run.site.url}/`);
    await page.waitForURL(`${run.site.url}/login/`);
    await expect(page.getByRole("textbox", { name: "شماره موبایل" }).isVisible()).resolves.toBe(true);
    // Until the page is live its button cannot send the form (a press would only reload the page).
    await expect(page.getByRole("button", { name: "دریافت کد ورود" }).isDisabled()).resolves.toBe(true);
    await page.close();
  });

  it.each([
    ["a session and no business", "/businesses/", null],
    ["a session and a business", "/", "t-1"],
  ])("with %s, goes on to %s", async (_case, target, tenant) => {
    const page = await run.browser.context.newPage();
    await storeSession(page, run.site.url, tenant ?? "t-1");
    if (tenant === null) await page.evaluate(() => localStorage.removeItem("kelvaro.tenant"));
    await withoutFramework(page);
    await page.goto(`${run.site.url}/`);
    await page.waitForURL(`${run.site.url}${target}`);
    await page.waitForLoadState("load");
    expect(new URL(page.url()).pathname).toBe(target);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });
});

import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { agencyContext, loginSession, searchAnswer } from "@/test/fixtures/answers";
import { exportDir, launchBrowser, SCREENSHOTS, stubService, type Browser } from "./browser";
import { startStaticServer, type StaticServer } from "./static-server";
import { loginAnswers, logInByCode, menu, pickBusiness, sent, storeSession } from "./steps";

let dist: string;
let site: StaticServer;
let browser: Browser;

beforeAll(async () => {
  dist = exportDir();
  site = await startStaticServer(dist);
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await site?.close();
});

/** Menu labels of the edition's own pages, for the pages this build carries. */
function travelLabels(): string[] {
  const pages: [string, string][] = [
    ["safar/tickets", "صدور بلیت"],
    ["safar/tours", "تورها"],
  ];
  return pages.filter(([route]) => existsSync(join(dist, route, "index.html"))).map(([, label]) => label);
}

/** Whether the logged-in frame mounts the search and help overlays. */
const overlaysMounted = readFileSync(fileURLToPath(new URL("../frame/shell/FrameLayout.tsx", import.meta.url)), "utf8").includes(
  "<HelpLayer",
);

describe("main road", () => {
  it("logs in with a one-time code, picks a business and shows the travel menu right to left", async () => {
    const page = await browser.context.newPage();
    const service = await stubService(page, { ...loginAnswers, "GET /tenant": agencyContext() });

    await logInByCode(page, site.url);
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    expect(await page.locator("html").getAttribute("lang")).toBe("fa");

    await page.getByRole("button", { name: /آژانس سفرهای آبی/ }).waitFor();
    expect(await page.getByText("طلافروشی زرین").count()).toBe(0);
    await pickBusiness(page, "آژانس سفرهای آبی");

    const nav = menu(page);
    for (const label of travelLabels()) await nav.getByRole("link", { name: label, exact: true }).waitFor();

    // Right to left: the document says so and the sidebar stands on the right.
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    expect(await nav.evaluate((el) => getComputedStyle(el).direction)).toBe("rtl");
    const box = await nav.boundingBox();
    expect(box && box.x + box.width / 2).toBeGreaterThan(1280 / 2);

    const calls = (key: string) => sent(service.calls, key);
    expect(calls("POST /auth/otp/request")[0].body).toEqual({ mobile: "09121234567" });
    expect(calls("POST /auth/otp/verify")[0].body).toMatchObject({ mobile: "09121234567", code: "123456" });
    expect(calls("GET /tenants/mine")[0].headers["x-tenant-id"]).toBeUndefined();
    expect(calls("GET /tenant")[0].headers["x-tenant-id"]).toBe("t-safar-1");
    expect(calls("GET /tenant")[0].headers.authorization).toBe(`Bearer ${loginSession.accessToken}`);
    expect(await page.evaluate(() => localStorage.getItem("kelvaro.tenant"))).toBe(JSON.stringify("t-safar-1"));

    mkdirSync(SCREENSHOTS, { recursive: true });
    await page.screenshot({ path: join(SCREENSHOTS, "frame.png"), fullPage: true });
    await page.close();
  });

  it("answers an unknown address with the not-found page", async () => {
    const page = await browser.context.newPage();
    await stubService(page, {});
    const response = await page.goto(`${site.url}/no-such-page/`);
    expect(response?.status()).toBe(404);
    await page.getByRole("heading", { name: "صفحه‌ای با این نشانی پیدا نشد" }).waitFor();
    expect(await page.getByRole("link", { name: "بازگشت به صفحه اصلی" }).getAttribute("href")).toBe("/");
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    await page.close();
  });

  it.skipIf(!overlaysMounted)("opens the global search with Ctrl+K and the help panel with F1", async () => {
    const page = await browser.context.newPage();
    const service = await stubService(page, {
      "GET /tenant": agencyContext(),
      "GET /search": searchAnswer,
      "GET /help/videos": {},
      "GET /dashboard": [],
      "GET /help/onboarding": { dismissed: true, total: 0, done: 0, steps: [] },
    });
    await storeSession(page, site.url, "t-safar-1");
    await page.goto(`${site.url}/`);
    await menu(page).waitFor();
    // Let the dashboard settle before the search opens.
    await page.getByText("دسترسی سریع").waitFor();
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));

    await page.keyboard.press("Control+k");
    const search = page.getByRole("dialog", { name: "جستجوی سراسری" });
    await search.waitFor();
    const input = search.getByRole("combobox");
    await input.pressSequentially("کیش");
    await search.getByRole("option", { name: /تور کیش/ }).waitFor();
    expect(sent(service.calls, "GET /search").map((c) => c.url.searchParams.get("q"))).toEqual(["کیش"]);
    await input.press("Escape");
    await search.waitFor({ state: "detached" });

    await page.keyboard.press("F1");
    const panel = page.getByRole("dialog", { name: "راهنما" });
    await panel.waitFor();
    await panel.getByRole("button", { name: "بستن راهنما" }).click();
    await panel.waitFor({ state: "detached" });
    await page.close();
  });
});

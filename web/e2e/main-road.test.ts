import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { agencyContext, loginSession, myTenants, otpRequestAnswer, searchAnswer } from "./fixtures";
import { exportDir, launchBrowser, SCREENSHOTS, stubService, type Browser } from "./browser";
import { startStaticServer, type StaticServer } from "./static-server";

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
    const service = await stubService(page, {
      "POST /auth/otp/request": otpRequestAnswer,
      "POST /auth/otp/verify": loginSession,
      "GET /tenants/mine": myTenants,
      "GET /tenant": agencyContext(),
    });

    await page.goto(`${site.url}/login/`);
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    expect(await page.locator("html").getAttribute("lang")).toBe("fa");

    await page.getByLabel("شماره موبایل").fill("۰۹۱۲۱۲۳۴۵۶۷");
    await page.getByRole("button", { name: "دریافت کد ورود" }).click();
    await page.getByText("کد ارسالشده به ۰۹۱۲۱۲۳۴۵۶۷ را وارد کنید.").waitFor();
    await page.getByRole("button", { name: "ارسال دوباره (60)" }).waitFor();
    await page.getByLabel("کد تأیید").fill("۱۲۳۴۵۶");
    await page.getByRole("button", { name: "ورود", exact: true }).click();

    await page.waitForURL(/\/businesses\/?$/);
    await page.getByRole("button", { name: /آژانس سفرهای آبی/ }).waitFor();
    expect(await page.getByText("طلافروشی زرین").count()).toBe(0);
    await page.getByRole("button", { name: /آژانس سفرهای آبی/ }).click();

    const nav = page.locator('[data-tour="nav"]');
    await nav.getByRole("link", { name: "داشبورد" }).waitFor();
    for (const label of travelLabels()) await nav.getByRole("link", { name: label }).waitFor();

    // Right to left: the document says so and the sidebar stands on the right.
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    expect(await nav.evaluate((el) => getComputedStyle(el).direction)).toBe("rtl");
    const box = await nav.boundingBox();
    expect(box && box.x + box.width / 2).toBeGreaterThan(1280 / 2);

    const sent = (key: string) => service.calls.filter((c) => `${c.method} ${c.path}` === key);
    expect(sent("POST /auth/otp/request")[0].body).toEqual({ mobile: "09121234567" });
    expect(sent("POST /auth/otp/verify")[0].body).toMatchObject({ mobile: "09121234567", code: "123456" });
    expect(sent("GET /tenants/mine")[0].headers["x-tenant-id"]).toBeUndefined();
    expect(sent("GET /tenant")[0].headers["x-tenant-id"]).toBe("t-safar-1");
    expect(sent("GET /tenant")[0].headers.authorization).toBe(`Bearer ${loginSession.accessToken}`);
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
    await page.getByText("404").first().waitFor();
    expect(await page.locator("html").getAttribute("dir")).toBe("rtl");
    await page.close();
  });

  it.skipIf(!overlaysMounted)("opens the global search with Ctrl+K and the help panel with F1", async () => {
    const page = await browser.context.newPage();
    const service = await stubService(page, {
      "GET /tenant": agencyContext(),
      "GET /search": searchAnswer,
      "GET /help/videos": {},
    });
    await page.goto(`${site.url}/login/`);
    await page.evaluate(
      ([auth, tenant]) => {
        localStorage.setItem("kelvaro.auth", JSON.stringify(auth));
        localStorage.setItem("kelvaro.tenant", JSON.stringify(tenant));
      },
      [loginSession, "t-safar-1"] as const,
    );
    await page.goto(`${site.url}/`);
    await page.locator('[data-tour="nav"]').waitFor();

    await page.keyboard.press("Control+k");
    const search = page.getByRole("dialog", { name: "جستجوی سراسری" });
    await search.waitFor();
    // The start page may lead on to a page that takes the focus as it mounts;
    // the keys go to the search box itself.
    const input = search.getByRole("combobox");
    await input.pressSequentially("کیش");
    await search.getByRole("option", { name: /تور کیش/ }).waitFor();
    expect(service.calls.filter((c) => c.path === "/search").map((c) => c.url.searchParams.get("q"))).toEqual(["کیش"]);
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

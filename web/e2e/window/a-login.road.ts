// Road a: a first start with an empty profile, logging in by a one-time code
// and choosing the business; the login survives closing and opening the
// program again (the window's own storage).
import { describe, expect, it } from "vitest";
import { agencyContext, loginSession } from "@/test/fixtures/answers";
import { frameAnswers, loginAnswers, sent } from "../steps";
import { click, find, FIRST_LOAD_MS, path, type, until, useWindow } from "./window";

const road = useWindow("a");
const nav = { css: '[data-tour="nav"]' };

describe("window road a", () => {
  it("logs in by code, chooses the business, and is still logged in after a restart", async () => {
    const { service } = road;
    service.serve({ ...loginAnswers, ...frameAnswers(), "GET /tenant": agencyContext() });
    await road.start();
    const d = () => road.driver;

    await road.step("the login page", async () => {
      await find(d(), { role: "textbox", name: "شماره موبایل" }, FIRST_LOAD_MS);
      expect(await path(d())).toMatch(/^\/login\/?$/);
      expect(await d().executeScript("return [document.documentElement.dir, document.documentElement.lang]")).toEqual(["rtl", "fa"]);
    });
    await road.step("asking for a code", async () => {
      await type(d(), { role: "textbox", name: "شماره موبایل" }, "۰۹۱۲۱۲۳۴۵۶۷");
      await click(d(), { role: "button", name: "دریافت کد ورود" });
      await find(d(), { text: "کد ارسال‌شده به ۰۹۱۲۱۲۳۴۵۶۷ را وارد کنید." });
    });
    await road.step("entering the code", async () => {
      await type(d(), { role: "textbox", name: "کد تأیید" }, "۱۲۳۴۵۶");
      await click(d(), { role: "button", name: "ورود" });
      await until("the address", () => path(d()).then((p) => /^\/businesses\/?$/.test(p)), true);
    });
    await road.step("choosing the business", async () => {
      await click(d(), { role: "button", name: /آژانس سفرهای آبی/ });
      await find(d(), { role: "link", name: "داشبورد", within: nav }, FIRST_LOAD_MS);
    });

    await road.step("what the service received", async () => {
      const calls = (key: string) => sent(service.calls, key);
      expect(calls("POST /auth/otp/request").map((c) => c.body)).toEqual([{ mobile: "09121234567" }]);
      expect(calls("POST /auth/otp/verify")).toHaveLength(1);
      expect(calls("POST /auth/otp/verify")[0].body).toMatchObject({ mobile: "09121234567", code: "123456" });
      expect(calls("GET /tenants/mine")[0].headers["x-tenant-id"]).toBeUndefined();
      const [tenant] = calls("GET /tenant");
      expect(tenant.headers["x-tenant-id"]).toBe("t-safar-1");
      expect(tenant.headers.authorization).toBe(`Bearer ${loginSession.accessToken}`);
      // Every request came from the window's own origin, and its preflight passed.
      expect(new Set(service.calls.map((c) => c.headers.origin))).toEqual(new Set(["kelvaro://localhost"]));
      expect(service.preflights.map((p) => p.path)).toContain("/tenant");
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });

    await road.step("closing and opening the program again", async () => {
      await d().quit();
      service.serve({ ...frameAnswers(), "GET /tenant": agencyContext() });
      await road.start();
      await find(d(), { role: "link", name: "داشبورد", within: nav }, FIRST_LOAD_MS);
      expect(sent(service.calls, "POST /auth/otp/verify")).toHaveLength(0);
      expect(sent(service.calls, "GET /tenant")[0].headers["x-tenant-id"]).toBe("t-safar-1");
    });

    // The router, when its fetch of a route's payload fails or is cut short,
    // sends the window to the payload file itself: the window shows the
    // route's page, never the file as text.
    // As when the login page, finding the stored session, moves to the start
    // page and is cut short.
    await road.step("a route's payload loaded as the page", async () => {
      await d().executeScript('location.href = "/index.txt?from=road#top"');
      const shown = () =>
        d()
          .executeScript("return [location.pathname + location.search + location.hash, document.contentType]")
          .catch(() => null);
      await until("the page shown", shown, ["/?from=road#top", "text/html"]);
      await find(d(), { role: "link", name: "داشبورد", within: nav }, FIRST_LOAD_MS);
    });
  });
});

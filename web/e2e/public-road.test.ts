import { describe, expect, it } from "vitest";
import { useSiteAndBrowser, stubService, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, loginAnswers } from "./steps";

const shared = useSiteAndBrowser();

const GATEWAY = "https://bank.example/pay/abc";
const APP_RETURN = "https://app.example/kelvaro/callback?code=code-1&state=s-1";

describe("public road", () => {
  it("a customer books with a texted code and sees the confirmation, without a session", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      "GET /book/v1/b1": { name: "آرایشگاه", services: [{ itemId: "s1", name: "کوتاهی", durationMin: 30, price: "300000" }] },
      "GET /book/v1/b1/slots": [{ resourceId: "r1", name: "مریم", slots: ["09:30", "10:00"] }],
      "POST /book/v1/b1/otp": {},
      "POST /book/v1/b1": { number: 17, startsAt: "2026-12-20T06:00:00Z" },
    });
    await page.goto(`${shared.site.url}/book/?t=b1`);
    await page.getByRole("button", { name: "۰۹:۳۰" }).click({ timeout: FIRST_LOAD_MS });
    await page.getByLabel("نام و نام خانوادگی").fill("علی رضایی");
    await page.getByLabel("شماره موبایل").fill("۰۹۱۲۳۴۵۶۷۸۹");
    await page.getByRole("button", { name: "دریافت کد تأیید" }).click();
    await page.getByLabel("کد پیامک‌شده").fill("۱۲۳۴");
    // The resource's name is an outside text, in an isolated run of its own.
    await page.getByRole("button", { name: "ثبت نوبت ۰۹:۳۰ با \u2068مریم\u2069" }).click();
    await page.getByText("نوبت شما ثبت شد ✅").waitFor();
    const submit = service.calls.find((c) => c.method === "POST" && c.path === "/book/v1/b1") as ServiceCall;
    expect(submit.body).toMatchObject({ itemId: "s1", resourceId: "r1", mobile: "09123456789", code: "1234" });
    // Public pages carry no session, business or device headers.
    for (const call of service.calls) {
      expect(call.headers["authorization"]).toBeUndefined();
      expect(call.headers["x-tenant-id"]).toBeUndefined();
    }
    expect(service.unexpected).toEqual([]);
    await page.close();
  });

  it("a link without its business sends nothing", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {});
    await page.goto(`${shared.site.url}/book/`);
    await page.getByRole("alert").filter({ hasText: "لینک رزرو ناقص است" }).waitFor({ timeout: FIRST_LOAD_MS });
    expect(service.calls).toEqual([]);
    await page.close();
  });

  it("a customer logs in on the portal and is sent to the gateway to pay an invoice", async () => {
    const page = await shared.browser.context.newPage();
    await page.route("https://bank.example/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><title>gateway</title><p>درگاه</p>" }));
    const service = await stubService(page, {
      "GET /portal/v1/b1": { name: "فروشگاه", onlinePayment: true },
      "POST /portal/v1/b1/otp/request": {},
      "POST /portal/v1/b1/otp/verify": { token: "tok-1" },
      "GET /portal/v1/b1/me": { name: "علی رضایی", balance: "100000", isCustomer: true, points: 0 },
      "GET /portal/v1/b1/invoices": [
        { id: "i3", type: "sale", number: 7, date: "2026-12-10", total: "100000", remaining: "100000", publicToken: null, fulfillment: null, trackingCode: null },
      ],
      "POST /portal/v1/b1/pay": { payUrl: GATEWAY },
    });
    await page.goto(`${shared.site.url}/portal/?t=b1`);
    await page.getByLabel("شماره موبایل").fill("۰۹۱۲۳۴۵۶۷۸۹", { timeout: FIRST_LOAD_MS });
    await page.getByRole("button", { name: "دریافت کد" }).click();
    await page.getByLabel(/کد پیامک‌شده/).fill("1234");
    await page.getByRole("button", { name: "ورود" }).click();
    await page.getByRole("button", { name: "پرداخت", exact: true }).click();
    await page.waitForURL(GATEWAY);
    const me = service.calls.find((c) => c.path === "/portal/v1/b1/me") as ServiceCall;
    expect(me.headers["authorization"]).toBe("Bearer tok-1");
    const pay = service.calls.find((c) => c.path === "/portal/v1/b1/pay") as ServiceCall;
    expect(pay.body).toEqual({ invoiceId: "i3" });
    expect(service.unexpected).toEqual([]);
    await page.close();
  });

  it("a logged-out owner opens the consent page, logs in, comes back to it, allows and reaches the application", async () => {
    const page = await shared.browser.context.newPage();
    await page.route("https://app.example/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><title>app</title><p>app</p>" }));
    const service = await stubService(page, {
      ...loginAnswers,
      "GET /oauth/authorize-info": { name: "سایت‌ساز", website: "https://agency.example", scopes: [{ scope: "products:read", label: "خواندن کالاها" }] },
      "POST /oauth/authorize": { redirect: APP_RETURN },
    });
    const consent =
      "/oauth/authorize/?client_id=cl-1&redirect_uri=" +
      encodeURIComponent("https://app.example/kelvaro/callback") +
      "&scope=products%3Aread&state=s-1&code_challenge=ch-1&code_challenge_method=S256";
    await page.goto(shared.site.url + consent);
    await page.waitForURL(/\/login\/?\?next=/, { timeout: FIRST_LOAD_MS });
    expect(new URL(page.url()).searchParams.get("next")).toBe(consent);
    // Nothing of the consent is asked before a login exists.
    expect(service.calls.filter((c) => c.path.startsWith("/oauth"))).toEqual([]);

    await page.getByLabel("شماره موبایل").fill("۰۹۱۲۱۲۳۴۵۶۷", { timeout: FIRST_LOAD_MS });
    await page.getByRole("button", { name: "دریافت کد ورود" }).click();
    await page.getByLabel("کد تأیید").fill("۱۲۳۴۵۶");
    await page.getByRole("button", { name: "ورود", exact: true }).click();

    await page.getByText("اتصال «سایت‌ساز» به کلوارو").waitFor({ timeout: FIRST_LOAD_MS });
    expect(new URL(page.url()).pathname).toMatch(/^\/oauth\/authorize\/?$/);
    await page.getByRole("button", { name: "اجازه می‌دهم" }).click();
    await page.waitForURL(APP_RETURN);

    const info = service.calls.find((c) => c.path === "/oauth/authorize-info") as ServiceCall;
    expect(info.url.searchParams.get("client_id")).toBe("cl-1");
    expect(info.headers["x-tenant-id"]).toBeUndefined();
    const allow = service.calls.find((c) => c.method === "POST" && c.path === "/oauth/authorize") as ServiceCall;
    // The owner's agency is the first eligible business, and goes as the tenant of this one request.
    expect(allow.headers["x-tenant-id"]).toBe("t-safar-1");
    expect(allow.headers["authorization"]).toBe("Bearer access-e2e");
    expect(allow.body).toEqual({
      clientId: "cl-1",
      redirectUri: "https://app.example/kelvaro/callback",
      scope: "products:read",
      state: "s-1",
      codeChallenge: "ch-1",
      codeChallengeMethod: "S256",
    });
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

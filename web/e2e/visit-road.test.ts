import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, logInByCode, loginAnswers, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const stop = {
  personId: "p1",
  routeId: "r1",
  name: "سوپرمارکت امید",
  route: "مسیر شمال",
  distanceM: 420,
  visited: "",
  mobile: "09121111111",
  geo: { lat: 35.7, lng: 51.4 },
};

function visitorService() {
  return {
    ...loginAnswers,
    "GET /tenant": agencyContext({ archetypes: ["M"] }),
    ...frameAnswers(),
    ...counterAnswers,
    "GET /x/field/today": { weekday: "دوشنبه", routes: ["مسیر شمال"], stops: [stop] },
    "POST /x/field/ping": undefined,
    "GET /items": { items: [pen], total: 1 },
    "POST /sync/push": ({ body }: ServiceCall) => ({
      body: (body as { ops: { opId: string }[] }).ops.map((op) => ({ opId: op.opId, status: "ok" })),
    }),
  };
}

describe("visitor's day road", () => {
  it("records an order with cash while the service is unreachable, then pushes the queued visit once", async () => {
    const { context } = shared.browser;
    await context.grantPermissions(["geolocation"], { origin: shared.site.url });
    await context.setGeolocation({ latitude: 35.71234, longitude: 51.40449, accuracy: 10 });
    const page = await context.newPage();
    const service = await stubService(page, visitorService());

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await page.goto(`${shared.site.url}/x/visit/`);
    await page.getByText("موقعیت فعال").waitFor({ timeout: FIRST_LOAD_MS });
    // The queue badge shows once the business's offline engine is open.
    await page.getByText("همه ویزیت‌ها ارسال شده").waitFor({ timeout: FIRST_LOAD_MS });
    await page.getByText("مسیر شمال، ۴۲۰ متر").waitFor();
    await expect
      .poll(() => sent(service.calls, "GET /x/field/today").some((c) => c.url.searchParams.get("lat") === "35.71234"))
      .toBe(true);
    await expect.poll(() => sent(service.calls, "POST /x/field/ping").length).toBeGreaterThan(0);

    // ---- the visit: one pen and cash collected ----
    await page.getByRole("button", { name: /سوپرمارکت امید/ }).click();
    await page.getByRole("heading", { name: "سوپرمارکت امید" }).waitFor();
    await page.getByLabel("کالای سفارش").click();
    await page.getByRole("option", { name: /خودکار/ }).click();
    await page.getByRole("button", { name: "افزودن کالا" }).click();
    await page.getByLabel("تعداد خودکار").fill("2");
    await page.getByLabel("وصول نقدی").fill("50000");

    // ---- the connection drops: the visit is acknowledged at once and waits in the queue ----
    service.reachable = false;
    await page.getByRole("button", { name: "ثبت ویزیت" }).click();
    await page.getByText("ویزیت ثبت شد").waitFor();
    await page.getByText("۱ ویزیت در صف ارسال").waitFor();
    expect(sent(service.calls, "POST /x/field/visits")).toHaveLength(0);
    const delivered = () => sent(service.calls, "POST /sync/push").filter((c) => !c.unreachable);
    expect(delivered()).toHaveLength(0);

    // ---- back online: the visit goes out once ----
    service.reachable = true;
    await page.evaluate(() => window.dispatchEvent(new Event("online")));
    await expect.poll(() => delivered().length, { timeout: 40_000 }).toBe(1);
    await page.getByText("همه ویزیت‌ها ارسال شده").waitFor({ timeout: 40_000 });
    const ops = (delivered()[0].body as { ops: { type: string; payload: unknown }[] }).ops;
    expect(ops).toHaveLength(1);
    expect(ops[0].type).toBe("field-visit");
    expect(ops[0].payload).toStrictEqual({
      personId: "p1",
      routeId: "r1",
      at: expect.any(String),
      lat: 35.71234,
      lng: 51.40449,
      result: "order",
      note: "",
      order: { lines: [{ itemId: "pen", qty: "2" }] },
      payments: [{ method: "cash", amount: "50000", cashBoxId: "cb1" }],
    });
    // A later pass has nothing left to send.
    await page.evaluate(() => window.dispatchEvent(new Event("online")));
    await page.waitForTimeout(1000);
    expect(delivered()).toHaveLength(1);
    expect(sent(service.calls, "POST /x/field/visits")).toHaveLength(0);
    await page.close();
  });
});

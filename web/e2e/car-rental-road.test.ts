import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, counterAnswers, frameAnswers, loginAnswers, logInByCode, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const HOUR = 3_600_000;

/** The fleet as the stubbed service keeps it: one car and one rental that moves from reserved to returned. */
function fleetService() {
  // Three days, ending in an hour: no late fee on the road.
  const end = Date.now() + HOUR;
  const car = {
    id: "c1",
    model: "پژو ۲۰۷",
    plate: "12B345-67",
    year: 1401,
    color: "سفید",
    odometer: 42000,
    nextServiceKm: 45000,
    dailyRate: "25000000",
    deposit: "100000000",
    extraKmRate: "150000",
    kmPerDay: 250,
    busy: false,
    service: "ok",
    insuranceExpired: false,
  };
  const rental: Record<string, unknown> = {
    id: "r1",
    number: "71",
    carId: "c1",
    car: "پژو ۲۰۷",
    customerName: "سارا احمدی",
    personId: "p1",
    startsAt: new Date(end - 72 * HOUR).toISOString(),
    endsAt: new Date(end).toISOString(),
    amount: "75000000",
    deposit: "0",
    penaltyRate: "30000000",
    kmOut: null,
    kmIn: null,
    extraKm: 0,
    cheque: null,
    status: "reserved",
    tripId: null,
  };
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    ...counterAnswers,
    ...loginAnswers,
    "GET /ejare-khodro/board": () => ({ body: { cars: [{ ...car, busy: rental.status === "active" }], rentals: [rental] } }),
    "POST /ejare-khodro/rentals/r1/pickup": ({ body }: ServiceCall) => {
      const b = body as { kmOut: number; cheque: Record<string, string>; deposit: { amount: string }[] };
      Object.assign(rental, {
        status: "active",
        tripId: "t1",
        kmOut: b.kmOut,
        deposit: b.deposit[0].amount,
        cheque: { ...b.cheque, status: "held" },
      });
      return { body: undefined };
    },
    "POST /ejare-khodro/rentals/r1/return": ({ body }: ServiceCall) => {
      const b = body as { kmIn: number };
      Object.assign(rental, { status: "returned", kmIn: b.kmIn, extraKm: b.kmIn - (rental.kmOut as number) - 750 });
      return { body: { invoice: { number: "9001" } } };
    },
    "POST /ejare-khodro/trips/t1/release-cheque": () => {
      rental.cheque = { ...(rental.cheque as object), status: "returned" };
      return { body: undefined };
    },
  };
}

describe("car-rental road", () => {
  it("hands a reserved car over with a deposit and a cheque, returns it with extra kilometres, settles and releases the cheque", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, fleetService());
    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");

    await page.goto(`${shared.site.url}/ejare-khodro/fleet/`);
    const row = page.getByTestId("rental-r1");

    // ---- hand-over: the deposit in cash, a guarantee cheque ----
    await row.getByRole("button", { name: "تحویل" }).click({ timeout: FIRST_LOAD_MS });
    const handOver = page.getByRole("dialog", { name: "تحویل پژو ۲۰۷ به سارا احمدی" });
    expect(await handOver.getByLabel("کیلومتر تحویل").inputValue()).toBe("42000");
    await handOver.getByLabel("شماره چک ضمانت (صیادی)").fill("1234567890123456");
    await handOver.getByLabel("بانک").fill("ملت");
    await handOver.getByLabel("مبلغ چک").pressSequentially("1500000000");
    await handOver.getByRole("button", { name: "دریافت ودیعه و تحویل" }).click();
    const deposit = page.getByRole("dialog", { name: "ودیعه اجاره ۷۱" });
    const confirmDeposit = deposit.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirmDeposit.isEnabled()).toBe(true);
    await confirmDeposit.click();
    await page.getByText("خودرو تحویل شد").waitFor();
    await row.getByText("در دست").waitFor();

    // ---- return: 900 km over three days of 250 ----
    await row.getByRole("button", { name: "بازگشت" }).click();
    const back = page.getByRole("dialog", { name: "بازگشت پژو ۲۰۷" });
    await back.getByLabel(/کیلومتر بازگشت/).fill("42900");
    await back.getByText("پیمایش ۹۰۰ کیلومتر، مازاد ۱۵۰ کیلومتر: ۲۲٬۵۰۰٬۰۰۰").waitFor();
    await back.getByText("قابل استرداد ۲٬۵۰۰٬۰۰۰").waitFor();
    await back.getByRole("button", { name: "استرداد و بستن" }).click();
    const refund = page.getByRole("dialog", { name: "استرداد ودیعه ۷۱" });
    const confirmRefund = refund.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirmRefund.isEnabled()).toBe(true);
    await confirmRefund.click();
    await page.getByText("بازگشت ثبت شد — فاکتور ۹۰۰۱").waitFor();

    // ---- the cheque goes back ----
    await row.getByRole("button", { name: "استرداد چک" }).click();
    await page.getByText("چک ضمانت مسترد شد").waitFor();
    await row.getByText("مسترد").waitFor();

    const pickups = sent(service.calls, "POST /ejare-khodro/rentals/r1/pickup");
    const returns = sent(service.calls, "POST /ejare-khodro/rentals/r1/return");
    const releases = sent(service.calls, "POST /ejare-khodro/trips/t1/release-cheque");
    expect([pickups.length, returns.length, releases.length]).toEqual([1, 1, 1]);
    expect(pickups[0].body).toEqual({
      kmOut: 42000,
      cheque: { no: "1234567890123456", bank: "ملت", amount: "1500000000" },
      deposit: [{ method: "cash", amount: "100000000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(returns[0].body).toEqual({
      kmIn: 42900,
      refund: [{ method: "cash", amount: "2500000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});

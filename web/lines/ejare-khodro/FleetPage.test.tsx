import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi } from "@/test";
import { FleetPage } from "./FleetPage";
import { EJARE_KHODRO_LINE } from "./config";
import { KM_BELOW_PICKUP, extraKmCharge, returnCharges, type FleetCar, type FleetRental } from "./model";

const HOUR = 3_600_000;
const MIN = 60_000;

const CAR: FleetCar = {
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
const UNLIMITED: FleetCar = { ...CAR, id: "c2", model: "کیا سراتو", kmPerDay: 0, extraKmRate: "0", service: "due", insuranceExpired: true };

function rental(over: Partial<FleetRental>): FleetRental {
  const end = Date.now() + HOUR;
  return {
    id: "r1",
    number: "71",
    carId: "c1",
    car: "پژو ۲۰۷",
    customerName: "سارا احمدی",
    personId: "p1",
    startsAt: new Date(end - 3 * 24 * HOUR).toISOString(),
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
    ...over,
  };
}

describe("extraKmCharge", () => {
  it.each([
    ["3 days, 250 a day, 900 driven", { kmOut: 1000, kmIn: 1900, kmPerDay: 250, days: 3, extraKmRate: 150000n }, { driven: 900, allowance: 750, extra: 150, fee: 22_500_000n }],
    ["within the allowance", { kmOut: 1000, kmIn: 1500, kmPerDay: 250, days: 3, extraKmRate: 150000n }, { driven: 500, allowance: 750, extra: 0, fee: 0n }],
    ["0 days counts as one", { kmOut: 0, kmIn: 300, kmPerDay: 250, days: 0, extraKmRate: 1000n }, { driven: 300, allowance: 250, extra: 50, fee: 50_000n }],
    ["unlimited allowance", { kmOut: 0, kmIn: 99_999, kmPerDay: 0, days: 1, extraKmRate: 150000n }, { driven: 99_999, allowance: 0, extra: 0, fee: 0n }],
    ["negative allowance", { kmOut: 10, kmIn: 20, kmPerDay: -5, days: 1, extraKmRate: 150000n }, { driven: 10, allowance: 0, extra: 0, fee: 0n }],
  ])("%s", (_, input, result) => {
    expect(extraKmCharge(input)).toEqual(result);
  });

  it("refuses a return reading below the hand-over, and a reading that is no whole number", () => {
    expect(() => extraKmCharge({ kmOut: 100, kmIn: 99, kmPerDay: 250, days: 1, extraKmRate: 1n })).toThrow(KM_BELOW_PICKUP);
    expect(() => extraKmCharge({ kmOut: 100, kmIn: 100.5, kmPerDay: 250, days: 1, extraKmRate: 1n })).toThrow(KM_BELOW_PICKUP);
  });
});

describe("returnCharges", () => {
  const now = new Date("2026-05-10T12:00:00Z");
  const end = (msBefore: number) => new Date(now.getTime() - msBefore).toISOString();

  it("counts a 2-hour rental as one day", () => {
    const r = rental({ kmOut: 0, startsAt: end(3 * HOUR), endsAt: end(HOUR), amount: "25000000" });
    expect(returnCharges(r, CAR, 300, 0n, now)).toMatchObject({ days: 1, allowance: 250, extra: 50, fee: 7_500_000n });
  });

  it.each([
    ["120 minutes late", 120 * MIN, 0, 0n],
    ["121 minutes late", 121 * MIN, 1, 30_000_000n],
    ["24 hours and 121 minutes late", 24 * HOUR + 121 * MIN, 2, 60_000_000n],
  ])("%s", (_, late, lateDays, lateFee) => {
    const r = rental({ kmOut: 0, startsAt: end(late + 24 * HOUR), endsAt: end(late) });
    expect(returnCharges(r, CAR, 10, 0n, now)).toMatchObject({ lateDays, lateFee });
  });

  it("gives no result below the hand-over reading or for an end not after the start", () => {
    expect(returnCharges(rental({ kmOut: 100 }), CAR, 99, 0n, now)).toBeNull();
    expect(returnCharges(rental({ kmOut: 100, endsAt: rental({}).startsAt }), CAR, 200, 0n, now)).toBeNull();
    expect(returnCharges(rental({ kmOut: null }), CAR, 200, 0n, now)).toBeNull();
  });
});

it("the line's configuration and demo data validate", () => {
  expect(EJARE_KHODRO_LINE).toMatchObject({ ok: true });
});

function stubPage(rentals: FleetRental[], cars: FleetCar[] = [CAR, UNLIMITED]) {
  stubApi("get", "/ejare-khodro/board", { cars, rentals });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <FleetPage />
    </ToastProvider>,
  );

type User = ReturnType<typeof renderPage>["user"];

async function settleInCash(user: User) {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("fleet page", () => {
  it("shows the cars' allowance, service and insurance, and an unlimited car", async () => {
    stubPage([]);
    renderPage();
    const peugeot = await screen.findByTestId("car-c1");
    expect(peugeot).toHaveTextContent("۲۵۰ کیلومتر/روز");
    expect(peugeot).toHaveTextContent("سرویس بعدی ۴۵٬۰۰۰");
    expect(peugeot).toHaveTextContent("سرویس به‌روز");
    const kia = screen.getByTestId("car-c2");
    expect(kia).toHaveTextContent("نامحدود");
    expect(kia).toHaveTextContent("سرویس سررسید");
    expect(kia).toHaveTextContent("بیمه منقضی");
    expect(screen.getByText("اجاره‌ای نیست")).toBeInTheDocument();
  });

  it("offers the row actions by status, hand-over record, customer and held cheque", async () => {
    const held = { no: "123", bank: "ملت", amount: "1000", status: "held" };
    stubPage([
      rental({ id: "a", status: "active", tripId: null }),
      rental({ id: "b", status: "returned", tripId: "t", personId: null, cheque: held }),
      rental({ id: "c", status: "returned", tripId: "t", cheque: { ...held, status: "returned" } }),
    ]);
    renderPage();
    const active = await screen.findByTestId("rental-a");
    expect(within(active).queryByRole("button")).toBeNull();
    expect(within(screen.getByTestId("rental-b")).getAllByRole("button").map((b) => b.textContent)).toEqual(["استرداد چک"]);
    expect(within(screen.getByTestId("rental-c")).getAllByRole("button").map((b) => b.textContent)).toEqual(["جریمه"]);
  });

  it("hands a car over: a blank cheque records none, a one-letter bank keeps the button disabled, the deposit is settled", async () => {
    stubPage([rental({})]);
    const pickups = stubApi("post", "/ejare-khodro/rentals/r1/pickup", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تحویل" }));
    const dialog = await screen.findByRole("dialog", { name: "تحویل پژو ۲۰۷ به سارا احمدی" });
    expect(within(dialog).getByLabelText("کیلومتر تحویل")).toHaveValue("42000");
    const go = within(dialog).getByRole("button", { name: "دریافت ودیعه و تحویل" });

    await user.type(within(dialog).getByLabelText("شماره چک ضمانت (صیادی)"), "   ");
    expect(go).toBeEnabled();
    await user.type(within(dialog).getByLabelText("شماره چک ضمانت (صیادی)"), "1234");
    await user.type(within(dialog).getByLabelText("بانک"), "م");
    await user.type(within(dialog).getByLabelText("مبلغ چک"), "500000000");
    expect(go).toBeDisabled();
    await user.type(within(dialog).getByLabelText("بانک"), "لت ");
    expect(go).toBeEnabled();

    await user.clear(within(dialog).getByLabelText("کیلومتر تحویل"));
    await user.type(within(dialog).getByLabelText("کیلومتر تحویل"), "42.5");
    expect(go).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("کیلومتر تحویل"));
    await user.type(within(dialog).getByLabelText("کیلومتر تحویل"), "۴۲,۰۱۰");
    await user.click(go);
    await screen.findByText("ودیعه اجاره ۷۱");
    await settleInCash(user);
    await screen.findByText("خودرو تحویل شد");
    expect(pickups).toHaveLength(1);
    expect(pickups[0].body).toEqual({
      kmOut: 42010,
      cheque: { no: "1234", bank: "ملت", amount: "500000000" },
      deposit: [{ method: "cash", amount: "100000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("hands over without a deposit at once, a cheque of spaces recording no cheque", async () => {
    stubPage([rental({})], [{ ...CAR, deposit: "0" }]);
    const pickups = stubApi("post", "/ejare-khodro/rentals/r1/pickup", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تحویل" }));
    const dialog = await screen.findByRole("dialog");
    await user.type(within(dialog).getByLabelText("شماره چک ضمانت (صیادی)"), "  ");
    await user.click(within(dialog).getByRole("button", { name: "تحویل" }));
    await screen.findByText("خودرو تحویل شد");
    expect(pickups[0].body).toEqual({ kmOut: 42000, cheque: null });
  });

  const active = (over: Partial<FleetRental>) =>
    rental({ status: "active", tripId: "t1", kmOut: 1000, amount: "75000000", deposit: "100000000", ...over });

  it("posts a return the deposit exactly covers at once, with its key kept across a retry", async () => {
    stubPage([active({ amount: "100000000" })]);
    let fail = true;
    const returns = stubApi("post", "/ejare-khodro/rentals/r1/return", () => {
      if (fail) {
        fail = false;
        return HttpResponse.json({ message: "خطا" }, { status: 500 });
      }
      return { invoice: { number: "9001" } };
    });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog", { name: "بازگشت پژو ۲۰۷" });
    const go = within(dialog).getByRole("button", { name: "تسویه و بستن" });
    await user.type(within(dialog).getByLabelText(/کیلومتر بازگشت/), "999");
    expect(screen.queryByTestId("return-summary")).toBeNull();
    expect(go).toBeDisabled();
    await user.clear(within(dialog).getByLabelText(/کیلومتر بازگشت/));
    await user.type(within(dialog).getByLabelText(/کیلومتر بازگشت/), "1500");
    expect(screen.getByTestId("return-summary")).toHaveTextContent("قابل دریافت ۰");
    await user.click(go);
    await waitFor(() => expect(returns).toHaveLength(1));
    await user.click(within(dialog).getByRole("button", { name: "تسویه و بستن" }));
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۱");
    expect(returns[1].body).toEqual({ kmIn: 1500, opId: (returns[0].body as { opId: string }).opId });
  });

  it("refunds a deposit above the total under refund, without credit", async () => {
    stubPage([active({ amount: "50000000" })]);
    const returns = stubApi("post", "/ejare-khodro/rentals/r1/return", { invoice: { number: "9002" } });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog");
    await user.type(within(dialog).getByLabelText(/کیلومتر بازگشت/), "1200");
    expect(screen.getByTestId("return-summary")).toHaveTextContent("قابل استرداد ۵۰٬۰۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "استرداد و بستن" }));
    await screen.findByText("استرداد ودیعه ۷۱");
    expect(screen.queryByText(/نسیه/)).toBeNull();
    await settleInCash(user);
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۲");
    expect(returns[0].body).toEqual({
      kmIn: 1200,
      refund: [{ method: "cash", amount: "50000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("charges extra kilometres and damages and settles what is due", async () => {
    stubPage([active({})]);
    const returns = stubApi("post", "/ejare-khodro/rentals/r1/return", { invoice: { number: "9003" } });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog");
    await user.type(within(dialog).getByLabelText(/کیلومتر بازگشت/), "1900");
    await user.type(within(dialog).getByLabelText("خسارت"), "5000000");
    const summary = screen.getByTestId("return-summary");
    expect(summary).toHaveTextContent("پیمایش ۹۰۰ کیلومتر، مازاد ۱۵۰ کیلومتر: ۲۲٬۵۰۰٬۰۰۰");
    expect(summary).toHaveTextContent("قابل دریافت ۲٬۵۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "تسویه و بستن" }));
    await screen.findByText("تسویه اجاره ۷۱");
    await settleInCash(user);
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۳");
    expect(returns[0].body).toEqual({
      kmIn: 1900,
      damages: "5000000",
      payments: [{ method: "cash", amount: "2500000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("refuses a year with a fraction in a new car and sends the year and allowance as numbers", async () => {
    stubPage([]);
    stubApi("get", "/items", { items: [{ id: "i1", name: "کرایه خودرو", code: "R1", kind: "service" }], total: 1 });
    const posts = stubApi("post", "/ejare-khodro/cars", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "خودرو" }));
    const dialog = await screen.findByRole("dialog", { name: "خودروی جدید" });
    // A plate is typed left to right, as it is compared with the document.
    expect(within(dialog).getByLabelText("پلاک")).toHaveAttribute("dir", "ltr");
    await user.type(within(dialog).getByLabelText("پلاک"), "12B345-67");
    await user.type(within(dialog).getByLabelText("مدل"), "پژو");
    await user.type(within(dialog).getByLabelText("کیلومتر فعلی"), "۱۲,۰۰۰");
    await user.type(within(dialog).getByLabelText("کرایه روزانه"), "25000000");
    await user.type(within(dialog).getByLabelText("خدمت درآمد اجاره"), "کرایه");
    await user.click(await screen.findByRole("option", { name: /کرایه خودرو/ }));
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await user.type(within(dialog).getByLabelText("سال"), "1401.5");
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("سال"));
    await user.click(save);
    await screen.findByText("خودرو ثبت شد");
    expect(posts[0].body).toEqual({
      plate: "12B345-67",
      model: "پژو",
      year: null,
      color: "",
      odometer: 12000,
      itemId: "i1",
      dailyRate: "25000000",
      deposit: "0",
      kmPerDay: 250,
      extraKmRate: "0",
    });
  });
});

describe("the return's late fee runs against the clock", () => {
  const OPENED = Date.parse("2026-05-10T12:00:00Z");
  beforeEach(() => vi.useFakeTimers({ now: OPENED, shouldAdvanceTime: true }));
  afterEach(() => vi.useRealTimers());

  // Reserved to end two hours less 30 seconds before the dialog opens: the
  // 120-minute grace runs out half a minute later. The deposit covers the rent
  // alone (a refund of 25,000,000) but not the rent and one day's fee.
  const lateSoon = () =>
    rental({
      status: "active",
      tripId: "t1",
      kmOut: 1000,
      deposit: "100000000",
      startsAt: new Date(OPENED - 3 * 24 * HOUR).toISOString(),
      endsAt: new Date(OPENED - 2 * HOUR + 30_000).toISOString(),
    });

  async function openReturn() {
    const view = renderPage();
    await view.user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog", { name: "بازگشت پژو ۲۰۷" });
    await view.user.type(within(dialog).getByLabelText(/کیلومتر بازگشت/), "1500");
    return { ...view, dialog };
  }

  it("adds the fee once the grace runs out while the dialog is open", async () => {
    stubPage([lateSoon()]);
    const { dialog } = await openReturn();
    const summary = screen.getByTestId("return-summary");
    expect(summary).toHaveTextContent("قابل استرداد ۲۵٬۰۰۰٬۰۰۰");
    expect(summary).not.toHaveTextContent("جریمه تأخیر");

    await act(() => vi.advanceTimersByTimeAsync(MIN));
    expect(summary).toHaveTextContent("جریمه تأخیر (۱ روز): ۳۰٬۰۰۰٬۰۰۰");
    expect(summary).toHaveTextContent("قابل دریافت ۵٬۰۰۰٬۰۰۰");
    expect(within(dialog).getByRole("button", { name: "تسویه و بستن" })).toBeEnabled();
  });

  it("settles the fee of the moment the return is pressed", async () => {
    stubPage([lateSoon()]);
    const returns = stubApi("post", "/ejare-khodro/rentals/r1/return", { invoice: { number: "9004" } });
    const { user, dialog } = await openReturn();
    await act(() => vi.advanceTimersByTimeAsync(MIN));
    expect(screen.getByTestId("return-summary")).toHaveTextContent("قابل دریافت ۵٬۰۰۰٬۰۰۰");

    // A day later by the clock, before the next tick: the press reckons again.
    vi.setSystemTime(Date.now() + 24 * HOUR);
    await user.click(within(dialog).getByRole("button", { name: "تسویه و بستن" }));
    await screen.findByText("تسویه اجاره ۷۱");
    await settleInCash(user);
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۴");
    expect(returns[0].body).toEqual({
      kmIn: 1500,
      payments: [{ method: "cash", amount: "35000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("posts nothing as settled when a fee falls due between the last tick and the press", async () => {
    stubPage([{ ...lateSoon(), amount: "100000000" }]);
    const returns = stubApi("post", "/ejare-khodro/rentals/r1/return", { invoice: { number: "9005" } });
    const { user, dialog } = await openReturn();
    expect(screen.getByTestId("return-summary")).toHaveTextContent("قابل دریافت ۰");

    vi.setSystemTime(Date.now() + MIN);
    await user.click(within(dialog).getByRole("button", { name: "تسویه و بستن" }));
    expect(screen.getByTestId("return-summary")).toHaveTextContent("قابل دریافت ۳۰٬۰۰۰٬۰۰۰");
    expect(returns).toHaveLength(0);
    await user.click(within(dialog).getByRole("button", { name: "تسویه و بستن" }));
    await screen.findByText("تسویه اجاره ۷۱");
    await settleInCash(user);
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۵");
    expect(returns.map((r) => r.body)).toEqual([
      { kmIn: 1500, payments: [{ method: "cash", amount: "30000000", cashBoxId: "box-1" }], opId: expect.any(String) },
    ]);
  });
});

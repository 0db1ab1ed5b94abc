import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, localMidnightRange, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { AccountsPage } from "./AccountsPage";
import { DispatchPage } from "./DispatchPage";
import { AJANS_LINE } from "./config";
import { suggestedFare, type TaxiDriver, type TaxiTrip } from "./model";

const RATES = { base: 200_000n, perKm: 50_000n, perWaitMin: 10_000n };

it("the line's configuration and demo data validate", () => {
  expect(AJANS_LINE).toMatchObject({ ok: true });
});

describe("suggestedFare", () => {
  it.each<[string, string, string, bigint | null]>([
    ["14.5 km and 5 minutes", "14.5", "5", 980_000n],
    ["2.34 km counts as 2.3", "2.34", "0", 320_000n],
    ["2.35 km counts as 2.4", "2.35", "0", 320_000n],
    ["0.5 minute counts as one", "1", "0.5", 260_000n],
    ["an exact multiple is not raised", "2", "0", 300_000n],
    ["Persian digits and the Persian decimal point", "۱۲٫۵", "", 830_000n],
    ["a lone point", ".", "0", null],
    ["two points", "1.2.3", "0", null],
    ["letters", "abc", "0", null],
    ["no distance typed", "", "3", null],
    ["a negative distance", "-2", "0", null],
  ])("%s", (_, km, wait, fare) => {
    expect(suggestedFare(RATES, km, wait)).toBe(fare);
  });
});

const trip = (over: Partial<TaxiTrip>): TaxiTrip => ({
  id: "t1",
  number: "301",
  requestedAt: "2026-05-10T08:30:00Z",
  passengerName: "مریم کاظمی",
  customer: "",
  origin: "میدان آزادی",
  destination: "فرودگاه",
  driver: "علی رضایی",
  fare: "0",
  mode: "cash",
  status: "assigned",
  ...over,
});

const driver = (over: Partial<TaxiDriver>): TaxiDriver => ({
  id: "d1",
  name: "علی رضایی",
  mobile: "09120000031",
  busy: false,
  todayTrips: 2,
  todayFares: "1500000",
  balance: "0",
  ...over,
});

const renderIn = (page: React.ReactElement) => renderWithProviders(<ToastProvider>{page}</ToastProvider>);

function stubDispatch(drivers: TaxiDriver[], trips: TaxiTrip[] = []) {
  stubApi("get", "/ajans/board", { today: { trips: trips.length }, trips });
  stubApi("get", "/ajans/drivers", drivers);
  stubApi("get", "/ajans/tariff", { base: "200000", perKm: "50000", perWaitMin: "10000", commissionBp: 1250 });
  stubApi("get", "/persons", { items: [{ id: "p7", displayName: "شرکت پارس" }], total: 1 });
}

describe("dispatch page", () => {
  it("dispatches to the first free driver and keeps the mode and the customer afterwards", async () => {
    stubDispatch([driver({ id: "d0", name: "حسن", busy: true }), driver({}), driver({ id: "d2", name: "مجید" })]);
    const posts = stubApi("post", "/ajans/trips", { number: "302" });
    const { user } = renderIn(<DispatchPage />);
    const free = await screen.findByLabelText("راننده آزاد");
    expect(within(free).getAllByRole("option").map((o) => o.textContent)).toEqual(["علی رضایی", "مجید"]);
    await user.type(screen.getByLabelText("مسافر"), "مریم");
    await user.type(screen.getByLabelText("مبدأ"), "ونک");
    await user.type(screen.getByLabelText("مقصد"), "تجریش");
    await user.selectOptions(screen.getByLabelText("پرداخت"), "account");
    const go = screen.getByRole("button", { name: "اعزام" });
    expect(go).toBeDisabled();
    await user.type(screen.getByLabelText("مشتری سازمانی"), "پارس");
    await user.click(await screen.findByRole("option", { name: /شرکت پارس/ }));
    await user.click(go);
    await screen.findByText("سفر ۳۰۲ اعزام شد");
    expect(posts[0].body).toEqual({
      passengerName: "مریم",
      origin: "ونک",
      destination: "تجریش",
      driverId: "d1",
      mode: "account",
      customerId: "p7",
    });
    expect(screen.getByLabelText("مسافر")).toHaveValue("");
    expect(screen.getByLabelText("پرداخت")).toHaveValue("account");
    expect(screen.getByLabelText("مشتری سازمانی")).toHaveValue("شرکت پارس");
  });

  it("with every driver busy offers only the person search, without the switch", async () => {
    stubDispatch([driver({ busy: true })]);
    renderIn(<DispatchPage />);
    await screen.findByLabelText("راننده (از اشخاص)");
    expect(screen.queryByLabelText("راننده آزاد")).toBeNull();
    expect(screen.queryByRole("button", { name: "راننده دیگر از اشخاص" })).toBeNull();
  });

  it("the switch to the persons clears the chosen person", async () => {
    stubDispatch([driver({})]);
    const { user } = renderIn(<DispatchPage />);
    await user.click(await screen.findByRole("button", { name: "راننده دیگر از اشخاص" }));
    await user.type(screen.getByLabelText("راننده (از اشخاص)"), "پارس");
    await user.click(await screen.findByRole("option", { name: /شرکت پارس/ }));
    await user.click(screen.getByRole("button", { name: "انتخاب از رانندگان آزاد" }));
    await user.click(screen.getByRole("button", { name: "راننده دیگر از اشخاص" }));
    expect(screen.getByLabelText("راننده (از اشخاص)")).toHaveValue("");
  });

  it("finishes a trip with the suggested fare, or the hand-typed one", async () => {
    stubDispatch([driver({})], [trip({})]);
    const finishes = stubApi("post", "/ajans/trips/t1/finish", undefined);
    const { user } = renderIn(<DispatchPage />);
    const end = await screen.findByRole("button", { name: "پایان" });
    await waitFor(() => expect(end).toBeEnabled());
    await user.click(end);
    const dialog = await screen.findByRole("dialog", { name: "پایان سفر ۳۰۱ — علی رضایی" });
    const save = within(dialog).getByRole("button", { name: "ثبت پایان" });
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("مسافت (کیلومتر)"), "۱۴٫۵");
    await user.clear(within(dialog).getByLabelText("انتظار (دقیقه)"));
    await user.type(within(dialog).getByLabelText("انتظار (دقیقه)"), "5");
    expect(within(dialog).getByTestId("trip-fare")).toHaveTextContent("کرایه ۹۸۰٬۰۰۰ (از تعرفه)، کمیسیون آژانس ۱۲٫۵٪");
    await user.click(save);
    await screen.findByText("سفر پایان یافت");
    expect(finishes[0].body).toEqual({ km: 14.5, waitMin: 5 });
  });

  it("a hand-typed fare goes with the trip and no distance is sent without one", async () => {
    stubDispatch([driver({})], [trip({})]);
    const finishes = stubApi("post", "/ajans/trips/t1/finish", undefined);
    const { user } = renderIn(<DispatchPage />);
    const end = await screen.findByRole("button", { name: "پایان" });
    await waitFor(() => expect(end).toBeEnabled());
    await user.click(end);
    const dialog = await screen.findByRole("dialog");
    await user.type(within(dialog).getByLabelText("کرایه دستی"), "700000");
    await user.click(within(dialog).getByRole("button", { name: "ثبت پایان" }));
    await screen.findByText("سفر پایان یافت");
    expect(finishes[0].body).toEqual({ waitMin: 0, fare: "700000" });
  });
});

describe("accounts page", () => {
  it("shows balances and settles a driver's claim as pay", async () => {
    stubApi("get", "/ajans/drivers", [
      driver({ id: "d1", balance: "0" }),
      driver({ id: "d2", name: "مجید", balance: "-450000" }),
      driver({ id: "d3", name: "حسن", balance: "120000", busy: true }),
    ]);
    stubApi("get", "/ajans/corporate", []);
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const settles = stubApi("post", "/ajans/drivers/d2/settle", undefined);
    const { user } = renderIn(<AccountsPage />);
    const settled = await screen.findByTestId("driver-d1");
    expect(settled).toHaveTextContent("تسویه");
    expect(within(settled).queryByRole("button")).toBeNull();
    expect(screen.getByTestId("driver-d3")).toHaveTextContent("بدهکار");
    expect(within(screen.getByTestId("driver-d3")).getByRole("button")).toHaveTextContent("دریافت کمیسیون");
    await user.click(within(screen.getByTestId("driver-d2")).getByRole("button", { name: "پرداخت طلب" }));
    const dialog = await screen.findByRole("dialog", { name: "پرداخت طلب — مجید" });
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("پرداخت طلب ثبت شد");
    expect(settles[0].body).toEqual({
      kind: "pay",
      payments: [{ method: "cash", amount: "450000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("a statement from a day to the same day covers that whole local day", async () => {
    stubApi("get", "/ajans/drivers", []);
    const corp = stubApi("get", "/ajans/corporate", []);
    const { user } = renderIn(<AccountsPage />);
    await screen.findByText("در این بازه سفر سازمانی نیست");
    const from = screen.getByLabelText("از تاریخ");
    await user.clear(from);
    await user.type(from, (screen.getByLabelText("تا تاریخ") as HTMLInputElement).value);
    const day = localMidnightRange(todayIso())!;
    await waitFor(() => expect(corp.at(-1)!.url.searchParams.get("from")).toBe(day.from));
    expect(corp.at(-1)!.url.searchParams.get("to")).toBe(day.to);
  });
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, addDaysAtNoon, isoToJalali, localTimeTimestamp, todayIso } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, wholeText } from "@/test";
import { RentalsPage } from "./RentalsPage";
import type { Rental, RentalUnit, UnitCalendar } from "./model";

afterEach(() => vi.restoreAllMocks());

const SUITE: RentalUnit = {
  id: "u1",
  name: "سوئیت ۱",
  kind: "room",
  rateUnit: "night",
  rate: "2000000",
  weekendRate: null,
  penaltyRate: "0",
  graceMin: 0,
  deposit: "5000000",
  capacity: 2,
  online: true,
};
const CAR: RentalUnit = {
  id: "u2",
  name: "پژو",
  kind: "car",
  rateUnit: "hour",
  rate: "100000",
  weekendRate: null,
  penaltyRate: "100000",
  graceMin: 60,
  deposit: "0",
  capacity: null,
  online: false,
};

const today = todayIso();
const HOUR = 3_600_000;

function rental(over: Partial<Rental>): Rental {
  return {
    id: "r1",
    number: "51",
    source: "desk",
    unitId: "u1",
    unit: "سوئیت ۱",
    personId: "p-1",
    customerName: "سارا احمدی",
    startsAt: new Date(Date.now() - 48 * HOUR).toISOString(),
    endsAt: new Date(Date.now() + 24 * HOUR).toISOString(),
    amount: "4000000",
    deposit: "0",
    status: "reserved",
    ...over,
  };
}

function stubPage(rentals: Rental[] = [], calendar?: UnitCalendar[]) {
  stubApi("get", "/x/rentals/units", [SUITE, CAR]);
  const calendars = stubApi(
    "get",
    "/x/rentals/calendar",
    calendar ?? [
      { id: "u1", name: "سوئیت ۱", busy: [] },
      { id: "u2", name: "پژو", busy: [] },
    ],
  );
  const lists = stubApi("get", "/x/rentals", rentals);
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "سارا احمدی" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { calendars, lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <RentalsPage />
    </ToastProvider>,
  );

const cell = (unitRow: HTMLElement, day: string) => unitRow.querySelector(`[data-day="${day}"]`) as HTMLElement;

async function settleInCash(user: ReturnType<typeof renderPage>["user"]) {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("occupancy calendar", () => {
  it("a stay from 14:00 on day 1 to 12:00 on day 3 takes days 1 and 2, numbered on day 1", async () => {
    const stay = {
      start: localTimeTimestamp(today, "14:00")!,
      end: localTimeTimestamp(addDaysAtNoon(today, 2), "12:00")!,
      number: "77",
      customerName: "رضا",
      status: "reserved" as const,
    };
    const { calendars } = stubPage([], [
      { id: "u1", name: "سوئیت ۱", busy: [stay] },
      { id: "u2", name: "پژو", busy: [] },
    ]);
    const { user } = renderPage();
    const row = (await screen.findByText("سوئیت ۱", { selector: "th" })).closest("tr")!;
    const day2 = addDaysAtNoon(today, 1);
    const day3 = addDaysAtNoon(today, 2);
    expect(cell(row, today).getAttribute("title")).toBe("77 — رضا");
    expect(cell(row, today).textContent).toBe("۷۷");
    expect(cell(row, day2).getAttribute("title")).toBe("77 — رضا");
    expect(cell(row, day2).textContent).toBe("");
    expect(cell(row, day3).getAttribute("title")).toBe("آزاد — برای رزرو کلیک کنید");
    const asked = calendars[0].url.searchParams;
    expect(new Date(asked.get("to")!).getTime() - new Date(asked.get("from")!).getTime()).toBeGreaterThanOrEqual(14 * 24 * HOUR - 2 * HOUR);

    // A free cell fills the form with its unit and day, the next day as the end.
    const carRow = screen.getByText("پژو", { selector: "th" }).closest("tr")!;
    await user.click(cell(carRow, day3));
    expect(screen.getByLabelText("واحد")).toHaveValue("u2");
    expect(screen.getByLabelText("تاریخ شروع")).toHaveValue(isoToJalali(day3));
    expect(screen.getByLabelText("تاریخ پایان")).toHaveValue(isoToJalali(addDaysAtNoon(day3, 1)));
  });

  it("shows a failed calendar as an error with a retry", async () => {
    stubPage();
    stubError("get", "/x/rentals/calendar", 500, { message: "سرویس در دسترس نیست" });
    renderPage();
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "تلاش دوباره" }).length).toBeGreaterThan(0);
  });
});

describe("reserving", () => {
  it("previews the price, refuses an empty stay and unreadable guests, and books a walk-in", async () => {
    stubPage();
    const posts = stubApi("post", "/x/rentals", { number: "52" });
    const { user } = renderPage();
    const preview = await screen.findByTestId("rental-preview");
    await waitFor(() => expect(preview.textContent).toContain("۱ شب — مبلغ: ۲٬۰۰۰٬۰۰۰، ودیعه: ۵٬۰۰۰٬۰۰۰"));
    const book = screen.getByRole("button", { name: "ثبت رزرو" });
    expect(book).toBeDisabled();
    await user.type(screen.getByLabelText("نام مشتری"), "علی رضایی");
    expect(book).toBeEnabled();

    fireEvent.change(screen.getByLabelText("ساعت پایان"), { target: { value: "14:00" } });
    await user.clear(screen.getByLabelText("تاریخ پایان"));
    await user.type(screen.getByLabelText("تاریخ پایان"), isoToJalali(today));
    expect(preview.textContent).toBe("بازه نامعتبر است");
    expect(book).toBeDisabled();
    fireEvent.change(screen.getByLabelText("ساعت پایان"), { target: { value: "18:00" } });
    await waitFor(() => expect(book).toBeEnabled());

    await user.clear(screen.getByLabelText("نفرات"));
    await user.type(screen.getByLabelText("نفرات"), "abc");
    expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(book).toBeDisabled();
    await user.clear(screen.getByLabelText("نفرات"));
    expect(book).toBeEnabled();
    await user.click(book);
    await screen.findByText("رزرو ۵۲ ثبت شد");
    expect(posts[0].body).toEqual({
      unitId: "u1",
      start: localTimeTimestamp(today, "14:00"),
      end: localTimeTimestamp(today, "18:00"),
      personId: null,
      customerName: "علی رضایی",
      guests: 1,
    });
    expect(screen.getByLabelText("نام مشتری")).toHaveValue("");
  });

  it.each<[string, number]>([
    ["۳", 3],
    ["2", 2],
  ])("sends guests typed %s as %i", async (typed, guests) => {
    stubPage();
    const posts = stubApi("post", "/x/rentals", { number: "53" });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام مشتری"), "علی");
    await user.clear(screen.getByLabelText("نفرات"));
    await user.type(screen.getByLabelText("نفرات"), typed);
    await user.click(screen.getByRole("button", { name: "ثبت رزرو" }));
    await screen.findByText("رزرو ۵۳ ثبت شد");
    expect(posts[0].body).toMatchObject({ guests });
  });
});

describe("hand-over", () => {
  it("hands a walk-in over without the deposit, after the warning", async () => {
    stubPage([rental({ personId: null, customerName: "مهمان" })]);
    const pickups = stubApi("post", "/x/rentals/:id/pickup");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تحویل" }));
    const dialog = await screen.findByRole("dialog", { name: "تحویل رزرو ۵۱" });
    expect(within(dialog).getByText("برای دریافت ودیعه، مشتری باید در اشخاص ثبت شده باشد.")).toBeInTheDocument();
    expect(within(dialog).getByText("مهمان — سوئیت ۱")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "تأیید تحویل" }));
    await screen.findByText("تحویل ثبت شد");
    expect(pickups[0].body).toEqual({});
  });

  it("takes the deposit of a registered customer through the settlement", async () => {
    stubPage([rental({})]);
    const pickups = stubApi("post", "/x/rentals/:id/pickup");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تحویل" }));
    expect(await screen.findByText("ودیعه رزرو ۵۱")).toBeInTheDocument();
    await settleInCash(user);
    await screen.findByText("تحویل ثبت شد");
    expect(pickups[0].body).toEqual({ deposit: [{ method: "cash", amount: "5000000", cashBoxId: "box-1" }], opId: expect.any(String) });
  });
});

describe("return", () => {
  it("posts a settled return at once with its key, and keeps the key on a retry", async () => {
    // Two hours and a half late, one hour of grace: two hours at 100,000.
    stubPage([
      rental({
        status: "active",
        unitId: "u2",
        unit: "پژو",
        endsAt: new Date(Date.now() - 2.5 * HOUR).toISOString(),
        amount: "4800000",
        deposit: "5000000",
      }),
    ]);
    stubError("post", "/x/rentals/:id/return", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    await user.selectOptions(await screen.findByLabelText("وضعیت رزرو"), "active");
    await user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog", { name: "بازگشت پژو — سارا احمدی" });
    const figures = within(dialog).getByTestId("return-figures").textContent!;
    expect(figures).toContain("جریمه تأخیر (۲ ساعت): ۲۰۰٬۰۰۰");
    expect(figures).toContain("جمع: ۵٬۰۰۰٬۰۰۰، ودیعه دریافتی: ۵٬۰۰۰٬۰۰۰");
    expect(figures).toContain("تسویه است");
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    await screen.findByText("خطای سرور");
    const returns = stubApi("post", "/x/rentals/:id/return", { invoice: { number: "9001" } });
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۱");
    expect(returns).toHaveLength(1);
    expect(returns[0].body).toEqual({ opId: expect.any(String) });
    expect(screen.queryByText("دریافت مانده اجاره")).not.toBeInTheDocument();
  });

  it("gives the surplus deposit back as refund, with the damages", async () => {
    stubPage([rental({ status: "active", amount: "4000000", deposit: "5000000" })]);
    const returns = stubApi("post", "/x/rentals/:id/return", { invoice: { number: "9002" } });
    const { user } = renderPage();
    await user.selectOptions(await screen.findByLabelText("وضعیت رزرو"), "all");
    await user.click(await screen.findByRole("button", { name: "بازگشت" }));
    const dialog = await screen.findByRole("dialog", { name: /بازگشت سوئیت/ });
    await user.type(within(dialog).getByLabelText("خسارت"), "۴۰۰۰۰۰");
    await user.type(within(dialog).getByLabelText("شرح خسارت"), "شکستن لیوان");
    expect(within(dialog).getByTestId("return-figures").textContent).toContain("مازاد ودیعه (قابل استرداد): ۶۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    expect(await screen.findByText("استرداد مازاد ودیعه")).toBeInTheDocument();
    await settleInCash(user);
    await screen.findByText("بازگشت ثبت شد — فاکتور ۹۰۰۲");
    expect(returns[0].body).toEqual({
      damages: "400000",
      damagesNote: "شکستن لیوان",
      refund: [{ method: "cash", amount: "600000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
  });
});

describe("cancelling and units", () => {
  it("cancels after the question, Cancel in it sends nothing, and no-show asks nothing", async () => {
    stubPage([rental({})]);
    const cancels = stubApi("post", "/x/rentals/:id/cancel");
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "لغو" }));
    expect(cancels).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "لغو" }));
    await waitFor(() => expect(cancels).toHaveLength(1));
    await user.click(screen.getByRole("button", { name: "عدم مراجعه" }));
    await waitFor(() => expect(cancels).toHaveLength(2));
    expect(confirm).toHaveBeenCalledTimes(2);
    expect(cancels.map((c) => c.body)).toEqual([
      { noShow: false, reason: "لغو توسط مشتری" },
      { noShow: true, reason: "عدم مراجعه" },
    ]);
  });

  it("saves a unit only with a rate above zero, empty money as 0 and no weekend rate as null", async () => {
    stubPage();
    stubApi("get", "/items", { items: [{ id: "i-9", name: "اجاره اتاق" }], total: 1 });
    const posts = stubApi("post", "/x/rentals/units");
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام واحد"), "سوئیت ۲");
    await user.click(screen.getByLabelText("خدمت واحد"));
    await user.click(await screen.findByRole("option", { name: /اجاره اتاق/ }));
    const save = screen.getByRole("button", { name: "ذخیره واحد" });
    await user.type(screen.getByLabelText("نرخ"), "0");
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("نرخ"));
    await user.type(screen.getByLabelText("نرخ"), "3000000");
    await user.type(screen.getByLabelText("ظرفیت"), "x");
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("ظرفیت"));
    await user.type(screen.getByLabelText("ظرفیت"), "۴");
    await user.click(save);
    await screen.findByText("واحد ذخیره شد");
    expect(posts[0].body).toEqual({
      name: "سوئیت ۲",
      kind: "room",
      itemId: "i-9",
      rateUnit: "night",
      rate: "3000000",
      weekendRate: null,
      penaltyRate: "0",
      deposit: "0",
      capacity: 4,
      online: true,
    });
  });
});

describe("the online booking link", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://rent.example", "لینک رزرو آنلاین: https://rent.example/rent?t=tenant-1"],
    ["no address where none is set", undefined, "لینک رزرو آنلاین: نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window gives %s", async (_, base, line) => {
    inProgramWindow(base);
    stubPage();
    renderPage();
    expect(await screen.findByText(wholeText(line))).toBeInTheDocument();
    expect(document.body.textContent).not.toContain(window.location.origin);
  });
});

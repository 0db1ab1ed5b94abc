import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { EventsPage, TALAR_LINE, oneJalaliMonthOn, type HallEvent } from ".";

const page = () => renderWithProviders(<ToastProvider><EventsPage /></ToastProvider>);

const SETTINGS = {
  halls: [
    { name: "سالن آینه", capacity: 300, minGuests: 100 },
    { name: "سالن یاس", capacity: 120, minGuests: 0 },
  ],
  packages: [{ name: "پکیج طلایی", perHead: "2500000", description: "" }],
};

const EVENT = (over: Partial<HallEvent>): HallEvent => ({
  id: "e1",
  number: 12,
  date: "2026-12-20",
  shiftLabel: "شام",
  hall: "سالن آینه",
  title: "مراسم عقد",
  customer: "مهدی صالحی",
  packageName: "پکیج طلایی",
  guests: 80,
  billed: 100,
  total: "250000000",
  invoice: { paid: "75000000" },
  status: "booked",
  ...over,
});

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("the banquet hall line", () => {
  it("has a valid configuration and demo data", () => {
    expect(TALAR_LINE.ok).toBe(true);
  });

  it.each([
    [new Date(2026, 11, 16, 12), "2027-01-15"], // 25 Azar → 25 Dey
    [new Date(2026, 8, 22, 12), "2026-10-22"], // 31 Shahrivar → 30 Mehr, the month's last day
  ])("puts the first instalment one month after %s", (from, due) => {
    expect(oneJalaliMonthOn(from)).toBe(due);
  });
});

describe("the events page", () => {
  it("lists events with billed guests and records a status", async () => {
    stubApi("get", "/talar/settings", SETTINGS);
    stubApi("get", "/talar/events", [EVENT({}), EVENT({ id: "e2", number: 13, status: "done", billed: 80, invoice: null })]);
    const status = stubApi("post", "/talar/events/e1/status", undefined);
    const { user } = page();
    expect(await screen.findByText("محاسبه ۱۰۰")).toBeInTheDocument();
    expect(screen.getAllByText("محاسبه ۱۰۰")).toHaveLength(1);
    expect(screen.getAllByText("۱۴۰۵/۰۹/۲۹")).toHaveLength(2);
    expect(screen.getByText(/پکیج طلایی:/)).toHaveTextContent("هر نفر");
    await user.click(screen.getByRole("button", { name: "برگزار شد" }));
    await screen.findByText("مراسم ۱۲: برگزار شد");
    expect(status[0].body).toEqual({ to: "done" });
  });

  it("shows a failed list with a retry", async () => {
    stubApi("get", "/talar/settings", SETTINGS);
    stubError("get", "/talar/events", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("says a failed read of the hall settings with a retry; once read, the empty list offers the booking", async () => {
    let fail = true;
    stubApi("get", "/talar/settings", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : SETTINGS));
    stubApi("get", "/talar/events", []);
    const { user } = page();
    expect(await screen.findByText("مراسمی رزرو نشده")).toBeInTheDocument();
    const alert = await screen.findByRole("alert");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(screen.getAllByRole("button", { name: "رزرو جدید" })).toHaveLength(2));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  async function openBooking() {
    stubApi("get", "/talar/settings", SETTINGS);
    stubApi("get", "/talar/events", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مهدی صالحی", mobile: null }], total: 1 });
    stubTreasury();
    const r = page();
    await r.user.click((await screen.findAllByRole("button", { name: "رزرو جدید" }))[0]); // the header's: the empty list offers the same
    const dialog = await screen.findByRole("dialog", { name: "رزرو مراسم" });
    await r.user.click(within(dialog).getAllByLabelText("مشتری").at(-1)!);
    await r.user.click(await screen.findByRole("option", { name: /مهدی صالحی/ }));
    await r.user.type(within(dialog).getByLabelText("تاریخ"), "۱۴۰۵/۱۰/۰۱");
    await r.user.type(within(dialog).getByLabelText("تعداد مهمان"), "۸۰");
    await r.user.click(within(dialog).getByRole("button", { name: "خدمت جانبی" }));
    await r.user.type(within(dialog).getAllByLabelText("نام خدمت")[0], "گل‌آرایی");
    await r.user.click(within(dialog).getByRole("button", { name: "خدمت جانبی" }));
    await r.user.type(within(dialog).getAllByLabelText("نام خدمت")[1], "فیلم‌برداری");
    await r.user.type(within(dialog).getAllByLabelText("مبلغ خدمت")[1], "60000000");
    return { ...r, dialog };
  }

  it("drops the quote on a change of the request but not of the instalment count, and books with instalments", async () => {
    const quotes = stubApi("post", "/talar/events/quote", { available: true, billedGuests: 100, total: "310000000" });
    const booked = stubApi("post", "/talar/events", { number: 41 });
    const { user, dialog } = await openBooking();
    await user.click(within(dialog).getByRole("button", { name: "محاسبه" }));
    expect(await within(dialog).findByText("محاسبه ۱۰۰ نفر، مبلغ قرارداد ۳۱۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(quotes[0].body).toMatchObject({
      personId: "p1",
      hall: "سالن آینه",
      shift: "dinner",
      guests: 80,
      packageName: "پکیج طلایی",
      services: [{ name: "فیلم‌برداری", price: "60000000" }],
    });

    const date = within(dialog).getByLabelText("تاریخ");
    await user.clear(date);
    await user.type(date, "۱۴۰۵/۱۰/۰۲");
    expect(within(dialog).queryByText(/مبلغ قرارداد/)).not.toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "محاسبه" }));
    await within(dialog).findByText(/مبلغ قرارداد/);
    expect(quotes).toHaveLength(2);

    const count = within(dialog).getByLabelText("تعداد قسط مانده");
    await user.clear(count);
    await user.type(count, "۳");
    expect(within(dialog).getByText(/مبلغ قرارداد/)).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "بیعانه و ثبت قرارداد" }));
    expect(await screen.findByRole("dialog", { name: "بیعانه قرارداد سالن آینه — مانده در ۳ قسط" })).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("رزرو ۴۱ ثبت شد");
    expect(booked[0].body).toMatchObject({
      personId: "p1",
      installments: { count: 3, firstDueDate: oneJalaliMonthOn() },
      deposit: [{ method: "cash", amount: "310000000" }],
      opId: expect.any(String),
    });
  });

  it("books with no instalments when the count is ۰ and blocks a hall already taken", async () => {
    stubApi("post", "/talar/events/quote", { available: true, billedGuests: 100, total: "310000000" });
    const booked = stubApi("post", "/talar/events", { number: 42 });
    const { user, dialog } = await openBooking();
    await user.clear(within(dialog).getByLabelText("تعداد قسط مانده"));
    await user.type(within(dialog).getByLabelText("تعداد قسط مانده"), "۰");
    await user.click(within(dialog).getByRole("button", { name: "محاسبه" }));
    await user.click(await within(dialog).findByRole("button", { name: "بیعانه و ثبت قرارداد" }));
    expect(await screen.findByRole("dialog", { name: "بیعانه قرارداد سالن آینه — مانده نسیه" })).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("رزرو ۴۲ ثبت شد");
    expect(booked[0].body).toMatchObject({ installments: null });

    stubApi("post", "/talar/events/quote", { available: false, billedGuests: 100, total: "310000000" });
    await user.click(screen.getAllByRole("button", { name: "رزرو جدید" })[0]);
    const again = await screen.findByRole("dialog", { name: "رزرو مراسم" });
    await user.click(within(again).getAllByLabelText("مشتری").at(-1)!);
    await user.click(await screen.findByRole("option", { name: /مهدی صالحی/ }));
    await user.type(within(again).getByLabelText("تاریخ"), "۱۴۰۵/۱۰/۰۱");
    await user.type(within(again).getByLabelText("تعداد مهمان"), "80");
    await user.click(within(again).getByRole("button", { name: "محاسبه" }));
    expect(await within(again).findByText("سالن در این تاریخ و نوبت رزرو است")).toBeInTheDocument();
    expect(within(again).getByRole("button", { name: "بیعانه و ثبت قرارداد" })).toBeDisabled();
  });

  it("saves the halls and packages with blank rows left out", async () => {
    stubApi("get", "/talar/settings", SETTINGS);
    stubApi("get", "/talar/events", []);
    const saved = stubApi("put", "/talar/settings", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات" }));
    const dialog = await screen.findByRole("dialog", { name: "سالن‌ها و پکیج‌ها" });
    await user.click(within(dialog).getByRole("button", { name: "سالن" }));
    expect(within(dialog).getAllByLabelText("حداقل مهمان")[2]).toHaveValue("0");
    await user.type(within(dialog).getAllByLabelText("نام سالن")[2], "  سالن رز ");
    await user.type(within(dialog).getAllByLabelText("ظرفیت")[2], "۵۰");
    await user.click(within(dialog).getByRole("button", { name: "پکیج" }));
    await user.type(within(dialog).getAllByLabelText("نام پکیج")[1], "بدون نرخ");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات تالار ذخیره شد");
    expect(saved[0].body).toEqual({
      halls: [...SETTINGS.halls, { name: "سالن رز", capacity: 50, minGuests: 0 }],
      packages: SETTINGS.packages,
    });
  });

  it.each(["۵۰ نفر", "12.5"])("saves no hall whose capacity reads %j", async (typed) => {
    stubApi("get", "/talar/settings", SETTINGS);
    stubApi("get", "/talar/events", []);
    const saved = stubApi("put", "/talar/settings", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات" }));
    const dialog = await screen.findByRole("dialog", { name: "سالن‌ها و پکیج‌ها" });
    const capacity = within(dialog).getAllByLabelText("ظرفیت")[0];
    await user.clear(capacity);
    await user.type(capacity, typed);
    expect(capacity).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(saved).toHaveLength(0);
  });
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { BookingsPage, refundAmount, type LodgeBooking, type LodgeQuote, type LodgeSettings, type LodgeUnit } from ".";

const UNITS: LodgeUnit[] = [
  { id: "u1", name: "کلبه جنگلی", rate: "30000000", weekendRate: null, capacity: 4, baseGuests: 2, extraGuestRate: "0", description: "", online: true },
];

const booking = (over: Partial<LodgeBooking>): LodgeBooking => ({
  id: "b1",
  number: 12,
  source: "desk",
  unit: "کلبه جنگلی",
  customerName: "نگار صالحی",
  mobile: "09120000001",
  personId: "p1",
  startsAt: "2026-12-20T08:30:00Z",
  endsAt: "2026-12-22T08:30:00Z",
  guests: 2,
  amount: "60000000",
  deposit: "18000000",
  depositPaid: "0",
  status: "pending",
  rentalStatus: "reserved",
  holdUntil: null,
  refundPct: 0,
  ...over,
});

const QUOTE: LodgeQuote = {
  lines: [
    { night: "2026-12-17T08:30:00Z", season: "", extra: "0", total: "30000000" },
    { night: "2026-12-18T08:30:00Z", season: "یلدا", extra: "0", total: "36000000" },
  ],
  nights: 2,
  amount: "66000000",
  depositPct: 30,
  deposit: "19800000",
  ok: true,
  minNights: 0,
};

function stubPage(bookings: LodgeBooking[]) {
  stubApi("get", "/boomgardi/bookings", bookings);
  stubApi("get", "/boomgardi/units", UNITS);
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نگار صالحی", mobile: "09120000001" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <BookingsPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );

type User = ReturnType<typeof renderPage>["user"];

async function confirmSettlement(user: User, title: string) {
  expect(await screen.findByText(title)).toBeInTheDocument();
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

afterEach(() => vi.useRealTimers());

describe("refund of a cancelled booking", () => {
  it.each([
    ["1000001", 33, 330000n],
    ["18000000", 50, 9000000n],
    ["18000000", 0, 0n],
  ])("paid %s at %i%% refunds %s", (paid, pct, refund) => {
    expect(refundAmount(paid, pct)).toBe(refund);
  });
});

describe("bookings list", () => {
  it("offers a deposit only to a registered person, asking the rest of the stay once the deposit is paid", async () => {
    stubPage([
      booking({ id: "b1", number: 12, depositPaid: "18000000" }),
      booking({ id: "b2", number: 13, personId: null, customerName: "مهمان بی‌نام" }),
    ]);
    const posts = stubApi("post", "/boomgardi/bookings/b1/deposit", { status: "confirmed" });
    const { user } = renderPage();
    await screen.findByText("مهمان بی‌نام");
    expect(screen.queryByRole("button", { name: "بیعانه رزرو ۱۳" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "بیعانه رزرو ۱۲" }));
    await confirmSettlement(user, "بیعانه رزرو ۱۲ — نگار صالحی");
    await screen.findByText("بیعانه دریافت شد — رزرو قطعی شد");
    const lines = (posts[0].body as { lines: Array<{ amount: string }> }).lines;
    expect(lines.map((l) => l.amount)).toEqual(["42000000"]);
  });

  it("hides cancelled and settled bookings until asked", async () => {
    stubPage([booking({ number: 12 }), booking({ id: "b3", number: 14, status: "cancelled", customerName: "لغوشده" })]);
    const { user } = renderPage();
    await screen.findByText("نگار صالحی");
    expect(screen.queryByText("لغوشده")).toBeNull();
    await user.click(screen.getByLabelText("نمایش لغو و تسویه‌شده"));
    expect(screen.getByText("لغوشده")).toBeInTheDocument();
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/boomgardi/bookings", 500, { message: "خطای سرور" });
    stubApi("get", "/boomgardi/units", UNITS);
    renderPage();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("cancelling", () => {
  it("refunds the policy's share of the paid deposit through a settlement", async () => {
    stubPage([booking({ depositPaid: "1000001", refundPct: 33 })]);
    const posts = stubApi("post", "/boomgardi/bookings/b1/cancel");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "لغو رزرو ۱۲" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText(/قابل استرداد/).textContent).toContain("۳۳۰٬۰۰۰");
    const refund = within(dialog).getByRole("button", { name: "لغو و استرداد" });
    expect(refund).toBeDisabled();
    await user.type(within(dialog).getByLabelText("دلیل لغو"), "انصراف مسافر");
    await user.click(refund);
    await confirmSettlement(user, "استرداد بیعانه رزرو ۱۲");
    await screen.findByText("رزرو ۱۲ لغو شد");
    expect(posts[0].body).toMatchObject({ reason: "انصراف مسافر", refund: [{ amount: "330000" }] });
  });

  it("offers only a plain cancellation when nothing is refundable", async () => {
    stubPage([booking({ depositPaid: "18000000", refundPct: 0 })]);
    const posts = stubApi("post", "/boomgardi/bookings/b1/cancel");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "لغو رزرو ۱۲" }));
    await screen.findByRole("dialog");
    expect(screen.queryByRole("button", { name: "لغو و استرداد" })).toBeNull();
    await user.type(await screen.findByLabelText("دلیل لغو"), "تغییر برنامه");
    await user.click(screen.getByRole("button", { name: "لغو بدون استرداد" }));
    await screen.findByText("رزرو ۱۲ لغو شد");
    expect(posts[0].body).toEqual({ reason: "تغییر برنامه" });
  });
});

describe("new booking", () => {
  it("asks the quote at local noon and saves a named guest without a deposit", async () => {
    stubPage([]);
    const quotes = stubApi("get", "/boomgardi/quote", QUOTE);
    const posts = stubApi("post", "/boomgardi/bookings", { number: 15, status: "pending" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "رزرو جدید" }));
    await screen.findByText("۲ شب");
    expect(screen.getByText("یلدا")).toBeInTheDocument();
    const asked = quotes.at(-1)!.url.searchParams;
    expect(asked.get("unitId")).toBe("u1");
    expect(asked.get("guests")).toBe("2");
    expect(new Date(asked.get("checkIn")!).getHours()).toBe(12);
    const save = screen.getByRole("button", { name: "ثبت بدون بیعانه" });
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("یا نام مهمان"), "  مریم  ");
    await user.click(save);
    await screen.findByText("رزرو ۱۵ ثبت شد — در انتظار بیعانه");
    expect(posts[0].body).toMatchObject({ unitId: "u1", guests: 2, personId: null, guestName: "مریم" });
    expect(posts[0].body).not.toHaveProperty("deposit");
    expect(posts[0].body).not.toHaveProperty("mobile");
    expect((posts[0].body as { checkIn: string }).checkIn).toBe(asked.get("checkIn"));
  });

  it("drops the old quote when a new one fails, and refuses letters in the guest count", async () => {
    stubPage([]);
    const quotes = stubApi("get", "/boomgardi/quote", (call) =>
      call.url.searchParams.get("guests") === "3"
        ? Response.json({ message: "واحد پر است" }, { status: 409 })
        : QUOTE,
    );
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "رزرو جدید" }));
    await screen.findByText("۲ شب");
    const count = screen.getByLabelText("تعداد نفر");
    await user.clear(count);
    await user.type(count, "3");
    expect(await screen.findByText("واحد پر است")).toBeInTheDocument();
    expect(screen.queryByText("۲ شب")).toBeNull();
    const sent = quotes.length;
    await user.type(count, "x");
    expect(quotes.length).toBe(sent);
    expect(screen.getByRole("button", { name: "ثبت بدون بیعانه" })).toBeDisabled();
  });

  it("blocks saving below the season's minimum", async () => {
    stubPage([]);
    stubApi("get", "/boomgardi/quote", { ...QUOTE, ok: false, minNights: 3 });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "رزرو جدید" }));
    expect(await screen.findByText("حداقل ۳ شب اقامت در این فصل لازم است")).toBeInTheDocument();
    await user.type(screen.getByLabelText("یا نام مهمان"), "مریم");
    const save = screen.getByRole("button", { name: "ثبت بدون بیعانه" });
    expect(save).toBeDisabled();
    // The shut save gives the minimum stay as its reason, not a unit taken.
    expect(save).toHaveAccessibleDescription("حداقل ۳ شب اقامت در این فصل لازم است");
  });

  it("takes the quoted deposit from a chosen person with the booking", async () => {
    stubPage([]);
    stubApi("get", "/boomgardi/quote", QUOTE);
    const posts = stubApi("post", "/boomgardi/bookings", { number: 16, status: "confirmed" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "رزرو جدید" }));
    await screen.findByText("۲ شب");
    await user.click(screen.getByLabelText("مهمان ثبت‌شده"));
    await user.click(await screen.findByRole("option", { name: /نگار صالحی/ }));
    await user.click(screen.getByRole("button", { name: "ثبت و دریافت بیعانه" }));
    await confirmSettlement(user, "بیعانه رزرو");
    await screen.findByText("رزرو ۱۶ ثبت شد — قطعی");
    expect(posts[0].body).toMatchObject({ personId: "p1", deposit: [{ amount: "19800000" }] });
    expect(posts[0].body).not.toHaveProperty("guestName");
  });
});

describe("settings", () => {
  const SETTINGS: LodgeSettings = {
    depositPct: 30,
    holdHours: 24,
    seasons: [{ name: "نوروز", from: "12-25", to: "01-13", pct: 40, minNights: 2 }],
    tiers: [{ daysBefore: 7, refundPct: 100 }],
  };

  it("refuses letters and sends the whole edited object", async () => {
    stubPage([]);
    stubApi("get", "/boomgardi/settings", SETTINGS);
    const puts = stubApi("put", "/boomgardi/settings");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "فصل‌ها و بیعانه" }));
    const pct = await screen.findByLabelText("درصد بیعانه");
    await user.clear(pct);
    await user.type(pct, "abc");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(pct);
    await user.type(pct, "۲۵");
    await user.click(screen.getByRole("button", { name: "+ فصل" }));
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات ذخیره شد");
    expect(puts[0].body).toEqual({
      depositPct: 25,
      holdHours: 24,
      seasons: [SETTINGS.seasons[0], { name: "", from: "01-01", to: "01-15", pct: 0 }],
      tiers: SETTINGS.tiers,
    });
  });
});

describe("units", () => {
  const open = async (unit: LodgeUnit) => {
    stubApi("get", "/boomgardi/bookings", []);
    stubApi("get", "/boomgardi/units", [unit]);
    const puts = stubApi("put", "/boomgardi/units/:id");
    const view = renderPage();
    await view.user.click(await screen.findByRole("button", { name: `ویرایش ${unit.name}` }));
    await screen.findByRole("dialog", { name: `ویرایش ${unit.name}` });
    return { ...view, puts };
  };

  it("keeps no maximum when the box is left empty", async () => {
    const { user, puts } = await open({ ...UNITS[0], capacity: null, baseGuests: 3 });
    expect(screen.getByLabelText("حداکثر ظرفیت (نفر)")).toHaveValue("");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(puts).toHaveLength(1));
    expect(puts[0].body).toMatchObject({ capacity: null, baseGuests: 3 });
  });

  it("never saves a maximum below the base guests", async () => {
    const { user, puts } = await open(UNITS[0]);
    const max = screen.getByLabelText("حداکثر ظرفیت (نفر)");
    await user.clear(max);
    await user.type(max, "1");
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    expect(save).toHaveAccessibleDescription("«حداکثر ظرفیت» کمتر از «ظرفیت پایه» است");
    await user.clear(max);
    await user.type(max, "۲");
    await user.click(save);
    await waitFor(() => expect(puts).toHaveLength(1));
    expect(puts[0].body).toMatchObject({ capacity: 2, baseGuests: 2 });
  });
});

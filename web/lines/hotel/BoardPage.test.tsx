import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { BoardPage, type GuestFolio, type HotelRoom } from ".";

const room = (over: Partial<HotelRoom>): HotelRoom => ({
  id: "r101",
  name: "101",
  type: "دوتخته",
  floor: 1,
  rate: "28000000",
  capacity: 2,
  hk: "clean",
  hkLabel: "تمیز",
  stay: null,
  next: null,
  ...over,
});

const stay = (over: Partial<NonNullable<HotelRoom["stay"]>> = {}) => ({
  id: "s1",
  customerName: "حمید توکلی",
  endsAt: "2026-12-18T08:30:00Z",
  departsToday: false,
  overdue: false,
  ...over,
});

const ROOMS: HotelRoom[] = [
  room({ id: "r101", name: "101", stay: stay({ departsToday: true, overdue: true }) }),
  room({ id: "r102", name: "102", stay: stay({ id: "s2", customerName: "سعید امینی", overdue: true }) }),
  room({
    id: "r103",
    name: "103",
    capacity: null,
    next: { id: "n1", customerName: "لیلا نوری", startsAt: "2026-12-16T08:30:00Z", endsAt: "2026-12-18T08:30:00Z", note: "", arrivesToday: true },
  }),
  room({ id: "r201", name: "201", floor: 2, hk: "dirty", hkLabel: "نیاز به نظافت" }),
];

const FOLIO: GuestFolio = {
  customerName: "حمید توکلی",
  personId: "p1",
  startsAt: "2026-12-15T08:30:00Z",
  endsAt: "2026-12-18T08:30:00Z",
  nights: 3,
  guests: [{ name: "حمید توکلی" }],
  stay: "84000000",
  lines: [{ id: "c1", description: "آب معدنی", source: "minibar", qty: 2, unitPrice: "200000", voided: false }],
  total: "84400000",
  deposit: "20000000",
  due: "64400000",
};

function stubPage(rooms = ROOMS) {
  stubApi("get", "/hotel/board", rooms);
  stubApi("get", "/hotel/guests", []);
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <BoardPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );

describe("room board", () => {
  it("counts a room leaving today once and marks each tile by its state", async () => {
    stubPage();
    renderPage();
    expect(await screen.findByText("مقیم ۲، ورود امروز ۱، خروج امروز ۲، نیاز به نظافت ۱")).toBeInTheDocument();
    expect(within(screen.getByRole("button", { name: /^اتاق ۱۰۱/ })).getByText("خروج امروز")).toBeInTheDocument();
    // A room is announced as «اتاق <name>», then what it shows: its state and guest.
    expect(screen.getByRole("button", { name: /^اتاق ۱۰۱/ })).toHaveAccessibleName(/^اتاق ۱۰۱.*حمید توکلی.*خروج امروز/);
    expect(within(screen.getByRole("button", { name: /^اتاق ۱۰۲/ })).getByText("تأخیر خروج")).toBeInTheDocument();
    expect(within(screen.getByRole("button", { name: /^اتاق ۱۰۳/ })).getByText("ورود امروز: لیلا نوری")).toBeInTheDocument();
    expect(within(screen.getByRole("button", { name: /^اتاق ۲۰۱/ })).getByText("خالی")).toBeInTheDocument();
    expect(screen.getByText("طبقه ۲")).toBeInTheDocument();
    expect(screen.getByText("مهمان مقیمی ثبت نشده")).toBeInTheDocument();
  });

  it("with no room yet, says so and leads to where rooms are defined", async () => {
    stubApi("get", "/hotel/board", []);
    stubApi("get", "/hotel/guests", []);
    renderPage();
    expect(await screen.findByText("هنوز اتاقی تعریف نشده")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "تعریف اتاق" })).toHaveAttribute("href", "/x/rentals");
  });

  it("shows a failed board with a retry", async () => {
    stubError("get", "/hotel/board", 500, { message: "خطای سرور" });
    stubApi("get", "/hotel/guests", []);
    renderPage();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("reservation", () => {
  it("books an empty room for a named guest through a channel, refusing letters and more guests than the room holds", async () => {
    stubPage();
    const posts = stubApi("post", "/hotel/reservations", { number: 31 });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۲۰۱/ }));
    await user.click(await screen.findByRole("button", { name: "رزرو" }));
    await user.type(screen.getByLabelText("یا نام مهمان"), "سارا کاظمی");
    const count = screen.getByLabelText("تعداد نفر");
    await user.type(count, "a");
    expect(screen.getByRole("button", { name: "ثبت رزرو" })).toBeDisabled();
    // More guests than the room holds is refused, never booked as its capacity.
    await user.clear(count);
    await user.type(count, "9");
    expect(screen.getByRole("button", { name: "ثبت رزرو" })).toBeDisabled();
    expect(screen.getByText("«تعداد نفر» حداکثر ۲ است")).toBeInTheDocument();
    await user.clear(count);
    await user.type(count, "۲");
    await user.selectOptions(screen.getByLabelText("کانال"), "jabama");
    await user.type(screen.getByLabelText("شماره مرجع کانال"), "JB-77");
    await user.click(screen.getByRole("button", { name: "ثبت رزرو" }));
    await screen.findByText("رزرو ۳۱ ثبت شد");
    const body = posts[0].body as Record<string, unknown>;
    expect(body).toMatchObject({ roomId: "r201", personId: null, guestName: "سارا کاظمی", guests: 2, channel: "jabama", ref: "JB-77" });
    expect(body).not.toHaveProperty("mobile");
    expect(new Date(body.checkIn as string).getHours()).toBe(12);
  });
});

describe("check-in", () => {
  it("sends an Iranian by the national code in Latin digits and a foreigner by passport, straight through without a deposit", async () => {
    stubPage();
    const posts = stubApi("post", "/hotel/stays/n1/check-in");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۳/ }));
    await user.click(await screen.findByRole("button", { name: "پذیرش" }));
    await user.type(screen.getByLabelText("کد ملی مهمان ۱"), "۰۰۱۲۳۴۵۶۷۸");
    await user.click(screen.getByRole("button", { name: "+ مهمان" }));
    await user.type(screen.getByLabelText("مهمان ۲"), "John Smith");
    await user.selectOptions(screen.getByLabelText("ملیت مهمان ۲"), "foreign");
    await user.type(screen.getByLabelText("کد کشور مهمان ۲"), "gb");
    await user.type(screen.getByLabelText("گذرنامه مهمان ۲"), "X1234567");
    await user.click(screen.getByRole("button", { name: "ثبت پذیرش" }));
    await screen.findByText("پذیرش اتاق ۱۰۳ انجام شد");
    expect(posts[0].body).toEqual({
      guests: [
        { name: "لیلا نوری", nationality: "IR", nationalId: "0012345678", passportNo: null },
        { name: "John Smith", nationality: "GB", nationalId: null, passportNo: "X1234567" },
      ],
    });
  });

  it("takes a deposit through the settlement and sends its lines with the guests", async () => {
    stubPage();
    const posts = stubApi("post", "/hotel/stays/n1/check-in");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۳/ }));
    await user.click(await screen.findByRole("button", { name: "پذیرش" }));
    await user.type(screen.getByLabelText("ودیعه (اختیاری)"), "20000000");
    await user.click(screen.getByRole("button", { name: "ثبت پذیرش" }));
    expect(await screen.findByText("ودیعه اتاق ۱۰۳")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "همه نسیه" })).toBeNull();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("پذیرش اتاق ۱۰۳ انجام شد");
    expect(posts[0].body).toMatchObject({ guests: [{ name: "لیلا نوری", nationality: "IR" }], deposit: [{ amount: "20000000" }] });
  });
});

describe("check-in with a refused deposit", () => {
  it("posts nothing and skips no settlement until the deposit reads", async () => {
    stubPage();
    const posts = stubApi("post", "/hotel/stays/n1/check-in");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۳/ }));
    await user.click(await screen.findByRole("button", { name: "پذیرش" }));
    const deposit = screen.getByLabelText("ودیعه (اختیاری)");
    await user.type(deposit, "200.5{Enter}");
    expect(screen.getByRole("button", { name: "ثبت پذیرش" })).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent(REFUSAL_NOTICE);
    expect(screen.queryByText("ودیعه اتاق ۱۰۳")).toBeNull();
    expect(posts).toHaveLength(0);

    await user.type(deposit, "{Backspace}{Backspace}");
    await user.click(screen.getByRole("button", { name: "ثبت پذیرش" }));
    expect(await screen.findByText("ودیعه اتاق ۱۰۳")).toBeInTheDocument();
    expect(posts).toHaveLength(0);
  });
});

describe("folio", () => {
  it("charges a typed service to the room and clears the form", async () => {
    stubPage();
    stubApi("get", "/hotel/stays/s1/folio", FOLIO);
    const charges = stubApi("post", "/hotel/stays/s1/charges");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۱/ }));
    expect(await screen.findByText("صورت‌حساب اتاق ۱۰۱ — حمید توکلی")).toBeInTheDocument();
    expect(screen.getByText("اقامت ۳ شب")).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("نوع"), "laundry");
    await user.type(screen.getByLabelText("یا شرح"), "اتوی کت");
    await user.type(screen.getByLabelText("مبلغ واحد"), "500000");
    // Outside 1 to 100 the count is refused, never charged as 1 or 100.
    for (const typed of ["0", "250"]) {
      await user.clear(screen.getByLabelText("تعداد"));
      await user.type(screen.getByLabelText("تعداد"), typed);
      expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
      expect(screen.getByText("«تعداد» از ۱ تا ۱۰۰ است")).toBeInTheDocument();
    }
    await user.clear(screen.getByLabelText("تعداد"));
    await user.type(screen.getByLabelText("تعداد"), "3");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await waitFor(() => expect(screen.getByLabelText("یا شرح")).toHaveValue(""));
    expect(charges[0].body).toEqual({ itemId: null, description: "اتوی کت", qty: 3, unitPrice: "500000", source: "laundry" });
    expect(screen.getByLabelText("تعداد")).toHaveValue("1");
  });

  it("Enter in a charge or the new departure date never checks the guest out", async () => {
    stubPage();
    stubApi("get", "/hotel/stays/s1/folio", { ...FOLIO, due: "0" });
    const posts = stubApi("post", "/hotel/stays/s1/check-out", { invoice: { number: 77 } });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۱/ }));
    const folio = await screen.findByRole("dialog", { name: "صورت‌حساب اتاق ۱۰۱ — حمید توکلی" });
    await user.type(within(folio).getByLabelText("یا شرح"), "اتوی کت{Enter}");
    await user.type(within(folio).getByLabelText("تعداد"), "{Enter}");
    await user.type(within(folio).getByLabelText("تغییر تاریخ خروج"), "{Enter}");
    expect(posts).toHaveLength(0);
    expect(screen.getByRole("dialog", { name: "صورت‌حساب اتاق ۱۰۱ — حمید توکلی" })).toBeInTheDocument();
    // The footer keeps the kit's order: the check-out first, the way back last.
    expect(Array.from(folio.querySelectorAll("[data-dialog-body] ~ div button")).map((b) => b.textContent)).toEqual(["خروج و تسویه", "خانه‌داری", "چاپ", "بستن"]);
  });

  it.each([
    ["nothing due checks out at once", "0", "p1", null, null, false],
    ["a balance is settled as payments, on credit for a person", "64400000", "p1", "تسویه اتاق ۱۰۱", "payments", true],
    ["a balance of a walk-in guest is settled without credit", "64400000", null, "تسویه اتاق ۱۰۱", "payments", false],
    ["a deposit above the charges is refunded without credit", "-3000000", "p1", "استرداد مازاد ودیعه اتاق ۱۰۱", "refund", false],
  ])("%s", async (_, due, personId, title, member, credit) => {
    stubPage();
    stubApi("get", "/hotel/stays/s1/folio", { ...FOLIO, due, personId });
    const posts = stubApi("post", "/hotel/stays/s1/check-out", { invoice: { number: 77 } });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^اتاق ۱۰۱/ }));
    await user.click(await screen.findByRole("button", { name: "خروج و تسویه" }));
    if (title) {
      expect(await screen.findByText(title)).toBeInTheDocument();
      expect(screen.queryByRole("button", { name: "همه نسیه" }) !== null).toBe(credit);
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    }
    await screen.findByText("خروج ثبت شد — فاکتور ۷۷");
    const body = posts[0].body as Record<string, Array<{ amount: string }>>;
    expect(typeof body.opId).toBe("string");
    expect(Object.keys(body).filter((k) => k !== "opId")).toEqual(member ? [member] : []);
    if (member) expect(body[member].map((l) => l.amount)).toEqual([due.replace("-", "")]);
  });
});

import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, server, stubApi } from "@/test";
import { isolatedText } from "@/frame/ui";
import { BookPage, EnrollPage, RentPage, businessInstant, readGuests, rentalPeriod, shiftDay } from "./index";

const nav = vi.hoisted(() => ({ search: "" }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(nav.search) }));

const open = (ui: React.ReactElement, search: string) => {
  nav.search = search;
  return renderWithProviders(ui, { auth: null, tenantId: null, tenant: null });
};

// The visitor's device runs on Dubai's clock, half an hour behind the business's.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Asia/Dubai";
});
afterAll(() => {
  process.env.TZ = zone;
});
beforeEach(() => {
  nav.search = "";
});

describe("times and guests", () => {
  it("takes a booking's day and time on the business's clock (Tehran), not the visitor's", () => {
    expect(businessInstant("2025-03-10", "09:30")).toBe("2025-03-10T06:00:00.000Z");
  });

  it("rents from 14:00 of the first day to 12:00 of the last, days shifted at noon", () => {
    expect(rentalPeriod("2025-03-10", "2025-03-12")).toEqual({ start: "2025-03-10T10:30:00.000Z", end: "2025-03-12T08:30:00.000Z" });
    expect(shiftDay("2025-03-31", 1)).toBe("2025-04-01");
  });

  it.each([
    ["", 1],
    ["0", 1],
    ["3", 3],
    ["۵", 5],
    ["5-", null],
    ["abc", null],
  ])("guests %j → %s", (text, expected) => {
    expect(readGuests(text)).toBe(expected);
  });
});

const bookInfo = { name: "آرایشگاه", services: [{ itemId: "s1", name: "کوتاهی", durationMin: 30, price: "300000" }, { itemId: "s2", name: "رنگ", durationMin: 90, price: "900000" }] };

describe("/book", () => {
  it("books a time with a texted code, digits folded, and shows the confirmation", async () => {
    stubApi("get", "/book/v1/b1", bookInfo);
    const slots = stubApi("get", "/book/v1/b1/slots", [{ resourceId: "r1", name: "مریم", slots: ["09:30", "10:00"] }, { resourceId: "r2", name: "سارا", slots: [] }]);
    const otp = stubApi("post", "/book/v1/b1/otp", {});
    const submit = stubApi("post", "/book/v1/b1", { number: 17, startsAt: "2025-03-10T06:00:00Z" });
    const { user } = open(<BookPage />, "t=b1");
    await user.click(await screen.findByRole("button", { name: "۰۹:۳۰" }));
    expect(slots[0].url.searchParams.get("itemId")).toBe("s1");
    expect(screen.getByText("این روز زمان آزادی نیست")).toBeInTheDocument();
    const ask = screen.getByRole("button", { name: "دریافت کد تأیید" });
    await user.type(screen.getByLabelText("نام و نام خانوادگی"), "علی رضایی");
    await user.type(screen.getByLabelText("شماره موبایل"), "۰۹۱۲۳۴۵۶۷۸۹");
    await user.click(ask);
    expect(otp[0].body).toEqual({ mobile: "09123456789" });
    const send = await screen.findByRole("button", { name: `ثبت نوبت ۰۹:۳۰ با ${isolatedText("مریم")}` });
    expect(send).toBeDisabled();
    await user.type(screen.getByLabelText("کد پیامک‌شده"), "۱۲۳۴");
    await user.click(send);
    expect(await screen.findByText("نوبت شما ثبت شد ✅")).toBeInTheDocument();
    const day = slots[0].url.searchParams.get("day")!;
    expect(submit[0].body).toEqual({ name: "علی رضایی", itemId: "s1", resourceId: "r1", start: `${day}T06:00:00.000Z`, mobile: "09123456789", code: "1234" });
  });

  it("starts on the business's today and shows the booked time on its clock", async () => {
    // 23:45 in Tehran on 18 Esfand, already 00:15 on the 19th in Dubai.
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-03-09T20:15:00Z"));
    try {
      stubApi("get", "/book/v1/b1", bookInfo);
      const slots = stubApi("get", "/book/v1/b1/slots", [{ resourceId: "r1", name: "مریم", slots: ["09:30"] }]);
      stubApi("post", "/book/v1/b1/otp", {});
      const submit = stubApi("post", "/book/v1/b1", { number: 17, startsAt: "2025-03-09T06:00:00Z" });
      const { user } = open(<BookPage />, "t=b1");
      await user.click(await screen.findByRole("button", { name: "۰۹:۳۰" }));
      expect(slots[0].url.searchParams.get("day")).toBe("2025-03-09");
      await user.type(screen.getByLabelText("نام و نام خانوادگی"), "علی رضایی");
      await user.type(screen.getByLabelText("شماره موبایل"), "09123456789");
      await user.click(screen.getByRole("button", { name: "دریافت کد تأیید" }));
      await user.type(await screen.findByLabelText("کد پیامک‌شده"), "1234");
      await user.click(screen.getByRole("button", { name: /^ثبت نوبت/ }));
      expect(await screen.findByText("یک‌شنبه ۱۹ اسفند ۱۴۰۳ ساعت ۰۹:۳۰")).toBeInTheDocument();
      expect((submit[0].body as { start: string }).start).toBe("2025-03-09T06:00:00.000Z");
    } finally {
      vi.useRealTimers();
    }
  });

  it("another service drops the chosen time; a failed list shows the error with a retry", async () => {
    stubApi("get", "/book/v1/b1", bookInfo);
    stubApi("get", "/book/v1/b1/slots", (call) =>
      call.url.searchParams.get("itemId") === "s1" ? [{ resourceId: "r1", name: "مریم", slots: ["09:30"] }] : HttpResponse.json({ message: "سرور در دسترس نیست" }, { status: 503 }),
    );
    const { user } = open(<BookPage />, "t=b1");
    await user.click(await screen.findByRole("button", { name: "۰۹:۳۰" }));
    expect(screen.getByLabelText("شماره موبایل")).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("خدمت"), "s2");
    expect(await screen.findByRole("alert")).toHaveTextContent("سرور در دسترس نیست");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByLabelText("شماره موبایل")).toBeNull();
    expect(screen.queryByText("این روز زمان آزادی نیست")).toBeNull();
  });

  it.each([
    ["refusal without a message", () => new HttpResponse(null, { status: 404 }), "رزرو آنلاین فعال نیست"],
    ["no link", null, "لینک رزرو ناقص است"],
  ])("%s", async (_name, reply, text) => {
    const seen: string[] = [];
    server.events.on("request:start", ({ request }) => void seen.push(request.url));
    if (reply) stubApi("get", "/book/v1/b1", reply);
    open(<BookPage />, reply ? "t=b1" : "");
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    if (!reply) expect(seen).toEqual([]);
  });
});

describe("/enroll", () => {
  it("keeps the code button off without a plan and refuses a full plan", async () => {
    stubApi("get", "/enroll/v1/b1", {
      name: "باشگاه",
      plans: [
        { id: "p1", name: "ماهانه", price: "1000000", days: 30, sessions: null, schedule: null, full: true },
        { id: "p2", name: "فصلی", price: "2500000", days: 90, sessions: 24, schedule: "شنبه‌ها", full: false },
      ],
    });
    const { user } = open(<EnrollPage />, "t=b1");
    expect(await screen.findByRole("radio", { name: /ماهانه/ })).toBeDisabled();
    await user.type(screen.getByLabelText("نام"), "علی");
    await user.type(screen.getByLabelText("نام خانوادگی"), "رضایی");
    await user.type(screen.getByLabelText("شماره موبایل"), "09123456789");
    expect(screen.getByRole("button", { name: "دریافت کد تأیید" })).toBeDisabled();
    await user.click(screen.getByRole("radio", { name: /فصلی/ }));
    expect(screen.getByRole("button", { name: "دریافت کد تأیید" })).toBeEnabled();
  });
});

describe("/rent", () => {
  const units = [
    { id: "u1", name: "اتاق دو نفره", rateUnit: "night", rate: "1000000", weekendRate: null, capacity: 4, description: null },
    { id: "u2", name: "سوئیت", rateUnit: "night", rate: "2000000", weekendRate: null, capacity: null, description: null },
  ];

  it("a unit of capacity 4 cannot be chosen for 5 guests; a busy unit is marked", async () => {
    stubApi("get", "/rent/v1/b1", { name: "اقامتگاه", units });
    const avail = stubApi("get", "/rent/v1/b1/availability", [{ id: "u1", busy: [] }, { id: "u2", busy: [{}] }]);
    const { user } = open(<RentPage />, "t=b1");
    const room = await screen.findByRole("radio", { name: "اتاق دو نفره" });
    await waitFor(() => expect(room).toBeEnabled());
    expect(screen.getByRole("radio", { name: "سوئیت" })).toBeDisabled();
    expect(screen.getByText(/رزرو شده/)).toBeInTheDocument();
    expect(screen.getAllByText(/۱ شب/).length).toBeGreaterThan(0);
    expect(avail[0].url.searchParams.get("from")).toMatch(/T10:30:00.000Z$/);
    const guests = screen.getByLabelText("نفرات");
    await user.clear(guests);
    await user.type(guests, "۵");
    expect(room).toBeDisabled();
    await user.clear(guests);
    expect(room).toBeEnabled();
  });

  it("an end not after the start asks for no availability and shows بازه نامعتبر on every unit", async () => {
    stubApi("get", "/rent/v1/b1", { name: "اقامتگاه", units });
    const avail = stubApi("get", "/rent/v1/b1/availability", []);
    const { user } = open(<RentPage />, "t=b1");
    const fromBox = within((await screen.findByText("ورود / شروع")).closest("label")!).getByRole("textbox");
    const toBox = within(screen.getByText("خروج / پایان").closest("label")!).getByRole("textbox");
    await user.clear(toBox);
    await user.type(toBox, (fromBox as HTMLInputElement).value);
    await waitFor(() => expect(screen.getAllByText("بازه نامعتبر")).toHaveLength(2));
    const asked = avail.length;
    await new Promise((r) => setTimeout(r, 20));
    expect(avail.length).toBe(asked);
  });
});

describe("malformed answers show the page's error, never the crash page", () => {
  it.each([
    ["/book: services that are an object", BookPage, "/book/v1/b1", { name: "آرایشگاه", services: { s1: {} } }],
    ["/enroll: a plan without its full flag", EnrollPage, "/enroll/v1/b1", { name: "باشگاه", plans: [{ id: "p1", name: "ماهانه", price: "1000", days: 30, sessions: null, schedule: null }] }],
    ["/rent: a unit with an unknown rate unit", RentPage, "/rent/v1/b1", { name: "اقامتگاه", units: [{ id: "u1", name: "اتاق", rateUnit: "week", rate: "1", weekendRate: null, capacity: null, description: null }] }],
  ])("%s", async (_name, Page, path, answer) => {
    stubApi("get", path, answer);
    open(<Page />, "t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
  });

  it("/book: free times that are not times show the list's error; the retry shows them", async () => {
    stubApi("get", "/book/v1/b1", bookInfo);
    let answer: unknown = [{ resourceId: "r1", name: "مریم", slots: [930] }];
    const slots = stubApi("get", "/book/v1/b1/slots", () => answer);
    const { user } = open(<BookPage />, "t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    answer = [{ resourceId: "r1", name: "مریم", slots: ["09:30"] }];
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: "۰۹:۳۰" })).toBeInTheDocument();
    expect(slots).toHaveLength(2);
  });

  it("/rent: availability that is not a list shows the error with a retry", async () => {
    stubApi("get", "/rent/v1/b1", { name: "اقامتگاه", units: [{ id: "u1", name: "اتاق", rateUnit: "night", rate: "1000", weekendRate: null, capacity: null, description: null }] });
    let answer: unknown = { u1: [] };
    stubApi("get", "/rent/v1/b1/availability", () => answer);
    const { user } = open(<RentPage />, "t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    answer = [{ id: "u1", busy: [] }];
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(screen.getByRole("radio", { name: "اتاق" })).toBeEnabled());
  });

  it("/book: a booking answered without a readable start shows the error under the form and keeps it", async () => {
    stubApi("get", "/book/v1/b1", bookInfo);
    stubApi("get", "/book/v1/b1/slots", [{ resourceId: "r1", name: "مریم", slots: ["09:30"] }]);
    stubApi("post", "/book/v1/b1/otp", {});
    stubApi("post", "/book/v1/b1", { number: 17, startsAt: "فردا" });
    const { user } = open(<BookPage />, "t=b1");
    await user.click(await screen.findByRole("button", { name: "۰۹:۳۰" }));
    await user.type(screen.getByLabelText("نام و نام خانوادگی"), "علی رضایی");
    await user.type(screen.getByLabelText("شماره موبایل"), "09123456789");
    await user.click(screen.getByRole("button", { name: "دریافت کد تأیید" }));
    await user.type(await screen.findByLabelText("کد پیامک‌شده"), "1234");
    await user.click(screen.getByRole("button", { name: `ثبت نوبت ۰۹:۳۰ با ${isolatedText("مریم")}` }));
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.getByLabelText("نام و نام خانوادگی")).toHaveValue("علی رضایی");
    expect(screen.queryByText("نوبت شما ثبت شد ✅")).toBeNull();
  });
});

import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext, wholeText, type StubCall } from "@/test";
import { AppointmentsPage } from "./AppointmentsPage";
import type { Appointment, AppointmentDay, BookableService, BookingResource, FreeSlots } from "./model";

// The device runs on Dubai's clock; the business keeps Tehran's. At this
// moment it is 23:45 on 9 March in Tehran and already 10 March in Dubai.
const NOW = new Date("2025-03-09T20:15:00Z");
const TODAY = "2025-03-09";
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Asia/Dubai";
});
afterAll(() => {
  process.env.TZ = zone;
});
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const APPT: Appointment = {
  id: "a-1",
  number: "12",
  resourceId: "r-1",
  start: "10:00",
  end: "10:30",
  status: "booked",
  customerName: "نگار رحیمی",
  service: "کوتاهی مو",
  source: "online",
  next: ["confirmed", "done", "cancelled"],
  price: "450000",
};
const DAY: AppointmentDay = {
  resources: [
    { id: "r-1", name: "سمیرا", hours: ["09:00-13:00", "16:00-21:00"] },
    { id: "r-2", name: "اتاق ۲", hours: [] },
  ],
  appointments: [APPT],
};
const SERVICES: BookableService[] = [
  { itemId: "i-1", name: "کوتاهی مو", durationMin: 30, price: "450000" },
  { itemId: "i-2", name: "رنگ مو", durationMin: 90, price: "1500000" },
];
const SLOTS: FreeSlots[] = [
  { resourceId: "r-1", name: "سمیرا", slots: ["10:30", "11:00"] },
  { resourceId: "r-2", name: "اتاق ۲", slots: [] },
];
const RESOURCES: BookingResource[] = [
  { id: "r-1", name: "سمیرا", workHours: { "0": ["10:00-14:00"], "6": [] }, commissionBp: 1250 },
];

function stubPage({ day = DAY, services = SERVICES }: { day?: AppointmentDay; services?: BookableService[] } = {}) {
  const days = stubApi("get", "/x/appointments/day", day);
  stubApi("get", "/x/appointments/services", services);
  const slots = stubApi("get", "/x/appointments/slots", SLOTS);
  stubApi("get", "/x/appointments/resources", RESOURCES);
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "نگار رحیمی" }], total: 1 });
  stubApi("get", "/items", { items: [{ id: "i-3", name: "اصلاح ریش", salePrice: "200000" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { days, slots };
}

const renderPage = (opts: Parameters<typeof renderWithProviders>[1] = {}) =>
  renderWithProviders(
    <ToastProvider>
      <AppointmentsPage />
    </ToastProvider>,
    opts,
  );

describe("the day calendar", () => {
  it("asks today, shows each resource's hours and its appointments, and posts a state at once", async () => {
    const { days } = stubPage();
    const statuses = stubApi("post", "/x/appointments/:id/status");
    const { user } = renderPage();
    const appt = await screen.findByRole("group", { name: "نوبت نگار رحیمی" });
    expect(days[0].url.searchParams.get("day")).toBe(TODAY);
    expect(screen.getByText("۰۹:۰۰-۱۳:۰۰، ۱۶:۰۰-۲۱:۰۰")).toBeInTheDocument();
    expect(screen.getByText("تعطیل")).toBeInTheDocument();
    expect(appt.textContent).toContain("۱۰:۰۰–۱۰:۳۰");
    expect(appt.textContent).toContain("نگار رحیمی، کوتاهی مو");
    expect(within(appt).getByText("رزرو شده")).toBeInTheDocument();
    expect(within(appt).getByText("آنلاین")).toBeInTheDocument();
    await user.click(within(appt).getByRole("button", { name: "تأیید شده" }));
    await waitFor(() => expect(statuses[0]?.body).toEqual({ id: "a-1", to: "confirmed" }));
  });

  it("completes an appointment against payment without credit, retrying with the same key", async () => {
    stubPage();
    const failed = stubError("post", "/x/appointments/:id/status", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    const appt = await screen.findByRole("group", { name: "نوبت نگار رحیمی" });
    await user.click(within(appt).getByRole("button", { name: "انجام شد" }));
    expect(await screen.findByText("تکمیل نوبت ۱۲")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "همه نسیه" })).not.toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    const done = stubApi("post", "/x/appointments/:id/status");
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await waitFor(() => expect(done).toHaveLength(1));
    const first = failed[0].body as Record<string, unknown>;
    expect(first).toEqual({
      id: "a-1",
      to: "done",
      payments: [expect.objectContaining({ method: "cash", amount: "450000" })],
      opId: expect.any(String),
    });
    expect(done[0].body).toEqual(first);
  });

  it("lays five resources out four to a row", async () => {
    const resources = [1, 2, 3, 4, 5].map((n) => ({ id: `r-${n}`, name: `منبع ${n}`, hours: [] }));
    stubPage({ day: { resources, appointments: [] } });
    renderPage();
    const grid = await screen.findByTestId("calendar-grid");
    expect(grid.style.gridTemplateColumns).toBe("repeat(4, minmax(0, 1fr))");
  });

  it("says when no resource is defined, and shows a failed day with a retry", async () => {
    stubPage({ day: { resources: [], appointments: [] } });
    const { user } = renderPage();
    expect(await screen.findByText("منبعی تعریف نشده", { selector: "p" })).toBeInTheDocument();
    expect(screen.getByText("پرسنل یا اتاق‌ها را در پایین صفحه تعریف کنید.")).toBeInTheDocument();
    stubError("get", "/x/appointments/day", 500, { message: "سرویس در دسترس نیست" });
    await user.clear(screen.getByLabelText("روز تقویم"));
    await user.type(screen.getByLabelText("روز تقویم"), "1404/01/02");
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("booking", () => {
  it("is not offered while no service is defined", async () => {
    stubPage({ services: [] });
    renderPage();
    expect(await screen.findByText("خدمتی تعریف نشده")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "نوبت جدید" })).toBeDisabled();
  });

  it("books a walk-in in a free slot at the business's time, asking slots without a resource", async () => {
    const { slots } = stubPage();
    const posts = stubApi("post", "/x/appointments", { number: "13" });
    const { user } = renderPage();
    const open = screen.getByRole("button", { name: "نوبت جدید" });
    await waitFor(() => expect(open).toBeEnabled());
    await user.click(open);
    const dialog = await screen.findByRole("dialog");
    expect(await within(dialog).findByRole("option", { name: "رنگ مو (۹۰ دقیقه)" })).toBeInTheDocument();
    expect(within(dialog).getByText("زمان آزادی نیست")).toBeInTheDocument();
    await user.click(await within(dialog).findByRole("button", { name: "۱۰:۳۰" }));
    expect(slots[0].url.searchParams.get("itemId")).toBe("i-1");
    expect(slots[0].url.searchParams.get("day")).toBe(TODAY);
    expect(slots[0].url.searchParams.has("resourceId")).toBe(false);
    const save = within(dialog).getByRole("button", { name: "ثبت نوبت" });
    await user.type(within(dialog).getByLabelText("نام مشتری"), " م ");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام مشتری"), "ینا");
    await user.type(within(dialog).getByLabelText("موبایل"), "09121234567");
    await user.click(save);
    await screen.findByText("نوبت ۱۳ ثبت شد");
    expect(posts[0].body).toEqual({
      resourceId: "r-1",
      itemId: "i-1",
      start: "2025-03-09T07:00:00.000Z",
      personId: null,
      customerName: "م ینا",
      mobile: "09121234567",
    });
  });

  it("books a registered person without name or mobile, and a new service clears the slot", async () => {
    stubPage();
    const posts: StubCall[] = [];
    const { user } = renderPage();
    await waitFor(() => expect(screen.getByRole("button", { name: "نوبت جدید" })).toBeEnabled());
    await user.click(screen.getByRole("button", { name: "نوبت جدید" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(await within(dialog).findByRole("button", { name: "۱۱:۰۰" }));
    await user.selectOptions(within(dialog).getByLabelText("خدمت نوبت"), "i-2");
    await user.click(within(dialog).getByLabelText("مشتری نوبت"));
    await user.click(await screen.findByRole("option", { name: /نگار رحیمی/ }));
    const save = within(dialog).getByRole("button", { name: "ثبت نوبت" });
    expect(save).toBeDisabled();
    expect(within(dialog).queryByLabelText("نام مشتری")).not.toBeInTheDocument();
    await user.click(await within(dialog).findByRole("button", { name: "۱۱:۰۰" }));
    stubError("post", "/x/appointments", 409, { message: "این زمان پر شده است" });
    await user.click(save);
    await screen.findByText("این زمان پر شده است");
    expect(within(dialog).getByRole("button", { name: "۱۱:۰۰" })).toHaveAttribute("aria-pressed", "true");
    stubApi("post", "/x/appointments", (call) => (posts.push(call), { number: "14" }));
    await user.click(save);
    await screen.findByText("نوبت ۱۴ ثبت شد");
    expect(posts[0].body).toEqual({
      resourceId: "r-1",
      itemId: "i-2",
      start: "2025-03-09T07:30:00.000Z",
      personId: "p-1",
    });
  });
});

describe("a business on another clock", () => {
  it("takes today and the slot on the clock the business's settings name", async () => {
    const { days, slots } = stubPage();
    const posts = stubApi("post", "/x/appointments", { number: "15" });
    const tenant = testTenantContext();
    tenant.tenant.settings.regional = { ...tenant.tenant.settings.regional, timeZone: "Asia/Dubai" };
    const { user } = renderPage({ tenant });
    const open = await screen.findByRole("button", { name: "نوبت جدید" });
    await waitFor(() => expect(open).toBeEnabled());
    await user.click(open);
    const dialog = await screen.findByRole("dialog");
    await user.click(await within(dialog).findByRole("button", { name: "۱۰:۳۰" }));
    expect(days.at(-1)!.url.searchParams.get("day")).toBe("2025-03-10");
    expect(slots[0].url.searchParams.get("day")).toBe("2025-03-10");
    await user.type(within(dialog).getByLabelText("نام مشتری"), "مینا");
    await user.click(within(dialog).getByRole("button", { name: "ثبت نوبت" }));
    await screen.findByText("نوبت ۱۵ ثبت شد");
    expect((posts[0].body as { start: string }).start).toBe("2025-03-10T06:30:00.000Z");
  });
});

describe("settings", () => {
  it("adds a bookable service only from 5 minutes, and shows the booking link", async () => {
    stubPage();
    const posts = stubApi("post", "/x/appointments/services");
    const { user } = renderPage();
    expect(await screen.findByText("کوتاهی مو", { selector: "td" })).toBeInTheDocument();
    // The booking link is an address: left to right, free to break in a narrow card.
    expect(screen.getByText(/\/book\?t=tenant-1$/).closest("bdi")).toHaveAttribute("data-kind", "link");
    await user.click(screen.getByLabelText("خدمت قابل رزرو"));
    await user.click(await screen.findByRole("option", { name: /اصلاح ریش/ }));
    const add = screen.getByRole("button", { name: "افزودن" });
    await user.clear(screen.getByLabelText("مدت خدمت"));
    await user.type(screen.getByLabelText("مدت خدمت"), "۴");
    expect(add).toBeDisabled();
    await user.clear(screen.getByLabelText("مدت خدمت"));
    await user.type(screen.getByLabelText("مدت خدمت"), "۴۵");
    await user.click(add);
    await waitFor(() => expect(posts[0]?.body).toEqual({ itemId: "i-3", durationMin: 45, bufferMin: 0, online: true }));
    await waitFor(() => expect(screen.getByLabelText("مدت خدمت")).toHaveValue("30"));
  });

  it("starts a resource with the default week, saves the typed week, and edits a stored one", async () => {
    stubPage();
    const posts = stubApi("post", "/x/appointments/resources");
    const { user } = renderPage();
    const week = screen.getByLabelText("ساعت کاری") as HTMLTextAreaElement;
    expect(week.value.split("\n")[0]).toBe("شنبه: 09:00-13:00، 16:00-21:00");
    expect(week.value.split("\n")[6]).toBe("جمعه: ");
    await user.type(screen.getByLabelText("نام منبع"), "مریم");
    await user.clear(screen.getByLabelText("پورسانت منبع"));
    await user.type(screen.getByLabelText("پورسانت منبع"), "۱۲٫۵");
    await user.clear(week);
    await user.type(week, "شنبه: ۱۰:۰۰-۱۲:۰۰{Enter}جمعه:");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual({ name: "مریم", workHours: { "0": ["10:00-12:00"], "6": [] }, commissionBp: 1250 });
    await waitFor(() => expect(screen.getByLabelText("نام منبع")).toHaveValue(""));

    await user.click(await screen.findByRole("button", { name: "سمیرا" }));
    expect(screen.getByText("ویرایش منبع")).toBeInTheDocument();
    expect(screen.getByLabelText("پورسانت منبع")).toHaveValue("12٫5");
    expect(week.value.split("\n")[0]).toBe("شنبه: 10:00-14:00");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(posts).toHaveLength(2));
    expect(posts[1].body).toMatchObject({ id: "r-1", name: "سمیرا", commissionBp: 1250 });
  });

  it("shows the settings cards only with the settings right", async () => {
    stubPage();
    renderPage({ tenant: testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "کاربر" } }) });
    await screen.findByRole("group", { name: "نوبت نگار رحیمی" });
    expect(screen.queryByText("خدمات قابل رزرو")).not.toBeInTheDocument();
    expect(screen.queryByLabelText("ساعت کاری")).not.toBeInTheDocument();
  });
});

describe("the online booking link", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://salon.example/", "https://salon.example/book?t=tenant-1"],
    ["no address where none is set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window gives %s", async (_, base, link) => {
    inProgramWindow(base);
    stubPage();
    renderPage();
    expect(await screen.findByText(wholeText(`لینک رزرو آنلاین برای سایت و شبکه‌های اجتماعی: ${link}`))).toBeInTheDocument();
    expect(document.body.textContent).not.toContain(window.location.origin);
  });
});

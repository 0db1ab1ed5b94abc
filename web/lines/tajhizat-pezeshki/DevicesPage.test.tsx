import { describe, expect, it } from "vitest";
import { HttpResponse } from "msw";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { DevicesPage, type ServicedDevice } from "./index";

const device = (over: Partial<ServicedDevice> & { id: string; serialNo: string }): ServicedDevice => ({
  device: "دستگاه اکسیژن‌ساز",
  owner: "کلینیک آرمان",
  lastServiceAt: "2025-01-10T08:30:00Z",
  nextServiceAt: "2025-07-10T08:30:00Z",
  intervalMonths: 6,
  state: "ok",
  days: 40,
  reminded: false,
  visits: [],
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <DevicesPage />
    </ToastProvider>,
  );

describe("serviced devices", () => {
  it.each([
    ["soon", 5, "نزدیک (۵ روز مانده)"],
    ["due", -3, "سررسید (۳ روز گذشته)"],
    ["ok", 12, "عادی"],
    ["due", null, "سررسید"],
  ] as const)("shows state %s with days %s as «%s»", async (state, days, text) => {
    stubApi("get", "/tajhizat-pezeshki/devices", [device({ id: "d", serialNo: "SN-1", state, days })]);
    page();
    const row = await screen.findByTestId("device-SN-1");
    expect(within(row).getByText(text)).toBeInTheDocument();
  });

  it("lists a fleet device with its interval and reminder, and a failed list with a retry", async () => {
    stubApi("get", "/tajhizat-pezeshki/devices", [
      device({ id: "d", serialNo: "FL-77", owner: null, lastServiceAt: null, intervalMonths: 12, reminded: true, state: "soon", days: 0 }),
    ]);
    page();
    const row = await screen.findByTestId("device-FL-77");
    expect(within(row).getByText("ناوگان اجاره")).toBeInTheDocument();
    expect(within(row).getByText("—")).toBeInTheDocument();
    expect(within(row).getByText("هر ۱۲ ماه")).toBeInTheDocument();
    expect(within(row).getByText("یادآور ارسال شد")).toBeInTheDocument();
    expect(within(row).getByText("نزدیک (۰ روز مانده)")).toBeInTheDocument();
  });

  it("shows a failed list as an error with a retry", async () => {
    stubError("get", "/tajhizat-pezeshki/devices", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("دستگاهی ثبت نشده")).toBeNull();
  });

  it.each([
    [{ candidates: 2, sent: 2 }, "۲ پیامک یادآور ارسال شد"],
    [{ candidates: 0, sent: 3 }, "یادآور جدیدی لازم نیست"],
  ])("answers a reminder run %o with «%s»", async (answer, notice) => {
    stubApi("get", "/tajhizat-pezeshki/devices", []);
    const posted = stubApi("post", "/tajhizat-pezeshki/devices/remind", answer);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیامک یادآور سرویس" }));
    await screen.findByText(notice);
    expect(posted).toHaveLength(1);
  });

  it.each([
    ["۱۲", 12],
    ["", 6],
    ["0", 6],
  ])("registers a fleet device with the interval «%s» as %i", async (typed, months) => {
    stubApi("get", "/tajhizat-pezeshki/devices", []);
    const items = stubApi("get", "/items", { items: [{ id: "i1", name: "ونتیلاتور", kind: "goods" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت دستگاه" }));
    await user.click(await screen.findByLabelText("دستگاه"));
    await user.click(await screen.findByRole("option", { name: /ونتیلاتور/ }));
    expect(items[0].url.searchParams.get("kind")).toBe("goods");
    await user.type(screen.getByLabelText("سریال"), "V1");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(screen.getByLabelText("سریال"), "-9 ");
    const interval = screen.getByLabelText("فاصله سرویس (ماه)");
    await user.clear(interval);
    if (typed) await user.type(interval, typed);
    const posted = stubApi("post", "/tajhizat-pezeshki/devices", {});
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("دستگاه ثبت شد");
    expect(posted[0].body).toEqual({ itemId: "i1", serialNo: "V1-9 ", personId: null, intervalMonths: months, lastServiceAt: null });
  });

  it.each(["1.5", "۱٫۵", "abc", "شش ماه"])("refuses an interval of %j instead of saving 15 or 6 months", async (typed) => {
    stubApi("get", "/tajhizat-pezeshki/devices", []);
    stubApi("get", "/items", { items: [{ id: "i1", name: "ونتیلاتور", kind: "goods" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت دستگاه" }));
    await user.click(await screen.findByLabelText("دستگاه"));
    await user.click(await screen.findByRole("option", { name: /ونتیلاتور/ }));
    await user.type(screen.getByLabelText("سریال"), "V1-9");
    const interval = screen.getByLabelText("فاصله سرویس (ماه)");
    await user.clear(interval);
    await user.type(interval, typed);
    expect(interval).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
  });

  it.each([
    ["a customer's device with no charge", "کلینیک آرمان", ""],
    ["a fleet device", null, null],
  ])("posts a visit of %s at once with charge 0", async (_case, owner, typed) => {
    stubApi("get", "/tajhizat-pezeshki/devices", [device({ id: "d", serialNo: "SN-1", owner, visits: [{ at: "2025-01-10T08:30:00Z" }] })]);
    const posted = stubApi("post", "/tajhizat-pezeshki/devices/d/visits", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت سرویس SN-1" }));
    expect(await screen.findByText(/^سرویس‌های قبلی: /)).toBeInTheDocument();
    if (typed === null) expect(screen.queryByLabelText("هزینه سرویس (مشتری)")).toBeNull();
    else await user.type(screen.getByLabelText("هزینه سرویس (مشتری)"), "0");
    await user.type(screen.getByLabelText("تکنسین"), " رضا ");
    await user.click(screen.getByRole("button", { name: "ثبت سرویس" }));
    await screen.findByText("سرویس ثبت شد");
    expect(screen.queryByText("تسویه")).toBeNull();
    expect(posted[0].body).toEqual({ technician: "رضا", charge: "0" });
  });

  it("settles a customer's charge with credit allowed, back to the form on a failure, with one key", async () => {
    stubApi("get", "/tajhizat-pezeshki/devices", [device({ id: "d", serialNo: "SN-1" })]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    let tries = 0;
    const posted = stubApi("post", "/tajhizat-pezeshki/devices/d/visits", () =>
      ++tries === 1 ? HttpResponse.json({ message: "خطای سرور" }, { status: 409 }) : { invoice: { number: 880 } },
    );
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت سرویس SN-1" }));
    await user.type(await screen.findByLabelText("هزینه سرویس (مشتری)"), "۱۵۰۰۰۰۰");
    const settle = async () => {
      await user.click(screen.getByRole("button", { name: "ثبت سرویس" }));
      expect(await screen.findByText("هزینه سرویس دستگاه اکسیژن‌ساز")).toBeInTheDocument();
      expect(await screen.findByRole("button", { name: "همه نسیه" })).toBeInTheDocument();
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    };
    await settle();
    await screen.findByText("خطای سرور");
    expect(await screen.findByLabelText("هزینه سرویس (مشتری)")).toHaveValue("1٬500٬000");
    await settle();
    await screen.findByText("سرویس ثبت شد — فاکتور ۸۸۰");
    expect(posted).toHaveLength(2);
    expect(posted[1].body).toEqual({
      charge: "1500000",
      payments: [{ method: "cash", amount: "1500000", cashBoxId: "box-1" }],
      opId: (posted[0].body as { opId: string }).opId,
    });
  });
});

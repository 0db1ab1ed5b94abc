import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { currentPeriod, PayrollSettingsPage } from "./index";

afterEach(() => vi.restoreAllMocks());

const params = (brackets: { upTo: string | null; rateBp: number }[]) => ({
  minDailyWage: "3463656",
  housing: "9000000",
  bon: "14000000",
  marriage: "5000000",
  childPerChild: "10390968",
  seniorityDaily: "210000",
  insCeiling: "242455920",
  insEmployeeBp: 700,
  insEmployerBp: 2000,
  insUnemploymentBp: 300,
  overtimeFactorBp: 14000,
  nightExtraBp: 3500,
  fridayExtraBp: 4000,
  monthlyHours: 192,
  leaveDaysPerYear: 26,
  leaveMaxCarry: 9,
  eidiDays: 60,
  eidiMaxMinDays: 90,
  taxBrackets: brackets,
});
const workshop = { workshopId: "1234567890", workshopName: "آژانس", employerName: "رضا", address: "تهران", contractRow: "000" };

function render() {
  return renderWithProviders(
    <ToastProvider>
      <PayrollSettingsPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );
}

describe("payroll settings", () => {
  it("stores rates as basis points and adds brackets before the open one", async () => {
    const year = currentPeriod().year;
    stubApi("get", "/payroll/params/:year", {
      params: params([
        { upTo: "100000000", rateBp: 1000 },
        { upTo: null, rateBp: 1500 },
      ]),
      exact: false,
    });
    stubApi("get", "/payroll/workshop", workshop);
    const puts = stubApi("put", "/payroll/params/:year", {});
    const { user } = render();
    const rate = await screen.findByLabelText("بیمه سهم کارگر (٪)");
    expect(screen.getByText(/هنوز ثبت نشده و از آخرین سال قبلی/)).toBeInTheDocument();
    // Two brackets: none can be removed.
    expect(screen.queryByRole("button", { name: "حذف" })).toBeNull();
    await user.clear(rate);
    await user.type(rate, "3.33");
    await user.click(screen.getByRole("button", { name: "+ پله جدید" }));
    expect(screen.getByLabelText("پله ۲: تا مبلغ")).toHaveValue("200٬000٬000");
    expect(screen.getAllByRole("button", { name: "حذف" })).toHaveLength(2);
    await user.click(screen.getByRole("button", { name: new RegExp(`^ذخیره پارامترهای`) }));
    await screen.findByText("پارامترهای سال ذخیره شد");
    expect(puts[0].url.pathname).toMatch(new RegExp(`/payroll/params/${year}$`));
    const body = puts[0].body as ReturnType<typeof params>;
    expect(body.insEmployeeBp).toBe(333);
    expect(body.taxBrackets).toEqual([
      { upTo: "100000000", rateBp: 1000 },
      { upTo: "200000000", rateBp: 1500 },
      { upTo: null, rateBp: 1500 },
    ]);
  });

  it("inserts a 1-rial bracket before a lone open one and blocks a refused rate", async () => {
    stubApi("get", "/payroll/params/:year", { params: params([{ upTo: null, rateBp: 1000 }]), exact: true });
    stubApi("get", "/payroll/workshop", workshop);
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "+ پله جدید" }));
    expect(screen.getByLabelText("پله ۱: تا مبلغ")).toHaveValue("1");
    expect(screen.queryByText(/هنوز ثبت نشده/)).toBeNull();
    const rate = screen.getByLabelText("بیمه بیکاری (٪)");
    await user.clear(rate);
    await user.type(rate, "1.2.3");
    expect(screen.getByRole("button", { name: /^ذخیره پارامترهای/ })).toBeDisabled();
  });

  it("shows load failures with a retry and offers no workshop save", async () => {
    stubApi("get", "/payroll/params/:year", { message: "خطای سرور" }, { status: 500 });
    stubApi("get", "/payroll/workshop", { message: "خطای سرور" }, { status: 500 });
    render();
    await waitFor(() => expect(screen.getAllByRole("button", { name: "تلاش دوباره" })).toHaveLength(2));
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
  });

  it("saves the workshop identity", async () => {
    stubApi("get", "/payroll/params/:year", { params: params([{ upTo: null, rateBp: 1000 }]), exact: true });
    stubApi("get", "/payroll/workshop", workshop);
    const puts = stubApi("put", "/payroll/workshop", {});
    const { user } = render();
    const name = await screen.findByLabelText("نام کارگاه");
    await user.clear(name);
    await user.type(name, "دفتر مرکزی");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("مشخصات کارگاه ذخیره شد");
    expect(puts[0].body).toEqual({ ...workshop, workshopName: "دفتر مرکزی" });
  });
});

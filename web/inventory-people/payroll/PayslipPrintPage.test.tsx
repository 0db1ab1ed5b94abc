import { afterEach, describe, expect, it, vi } from "vitest";
import { screen } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { nav } from "@/test/browser";
import { PayslipPrintPage, type PaySlip } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const slip: PaySlip = {
  run: { kind: "monthly", year: 1405, month: 2 },
  employee: { firstName: "سارا", lastName: "احمدی", code: "7", nationalId: null },
  workDays: 31,
  items: {
    earnings: [
      { title: "مزد پایه", qty: 31, amount: "10000000" },
      { title: "اضافه‌کار", qty: "12.50", amount: "3000000" },
      { title: "حق مسکن", amount: "845000" },
    ],
    deductions: [{ title: "بیمه", amount: "1500000" }],
  },
  gross: "13845000",
  deductions: "1500000",
  net: "12345000",
  insurable: "13000000",
  taxable: "12000000",
  leaveAccrued: "2.5",
};

describe("printed pay slip", () => {
  it("reads the net in words, pairs earnings with deductions and shows a missing national code as —", async () => {
    nav.set("/print/payslip?id=s1");
    stubApi("get", "/payroll/slips/s1", slip);
    renderWithProviders(<PayslipPrintPage />, { tenant: testTenantContext() });
    await screen.findByText("فیش حقوق ماهانه — اردیبهشت ۱۴۰۵");
    expect(screen.getByText("(دوازده میلیون و سیصد و چهل و پنج هزار ریال)")).toBeInTheDocument();
    expect(screen.getByText(/خالص پرداختی:/).textContent).toContain("۱۲٬۳۴۵٬۰۰۰");
    expect(screen.getByText("اضافه‌کار (۱۲٫۵)")).toBeInTheDocument();
    expect(screen.getByText("کد ملی: —")).toBeInTheDocument();
    expect(screen.getAllByRole("row")).toHaveLength(1 + 3 + 1);
    expect(screen.getByRole("button", { name: "چاپ" })).toBeInTheDocument();
  });

  it("a failed read offers \"تلاش دوباره\", which asks again and shows the slip", async () => {
    nav.set("/print/payslip?id=s1");
    let fail = true;
    stubApi("get", "/payroll/slips/s1", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : HttpResponse.json(slip)));
    const { user } = renderWithProviders(<PayslipPrintPage />, { tenant: testTenantContext() });
    expect(await screen.findByRole("alert")).toBeInTheDocument();
    fail = false;
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("فیش حقوق ماهانه — اردیبهشت ۱۴۰۵")).toBeInTheDocument();
  });

  it("says the unknown error without an id, asking nothing", async () => {
    nav.set("/print/payslip");
    renderWithProviders(<PayslipPrintPage />, { tenant: testTenantContext() });
    await screen.findByText("خطای ناشناخته");
  });
});
